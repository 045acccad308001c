// The words for an empty plane, two operands, or a result.

#include "windows/field_description.h"

#include "core/result_text.h"

namespace {

// The operation's name and the sign written between z and w. × and ÷ rather
// than the program's "*" and "/": a screen reader speaks them as the
// operation ("かける", "わる"), not as the character's name.
struct Spoken
{
    const char16_t* name;
    const char16_t* sign;
};

Spoken spokenOperator(OperatorCode operater)
{
    switch (operater) {
    case 0:
        return {u"加算", u"+"};
    case 1:
        return {u"減算", u"-"};
    case 2:
        return {u"乗算", u"×"};
    case 3:
        return {u"除算", u"÷"};
    default:
        return {u"", u""};
    }
}

} // namespace

QString fieldDescription(const FieldPicture& picture, double fieldSize)
{
    const QString range = QStringLiteral("座標の最大値 %1").arg(fieldSizeText(fieldSize));
    if (picture.shows == FieldPicture::AxesOnly)
        return QStringLiteral("軸と目盛りのみを表示。") + range;

    QString text = QStringLiteral("z = %1, w = %2 を表示。")
                       .arg(spokenComplex(picture.r1, picture.i1), spokenComplex(picture.r2, picture.i2));
    if (picture.shows == FieldPicture::Result) {
        const Spoken op = spokenOperator(picture.operater);
        const QString result = spokenComplex(picture.r3, picture.i3);
        if (op.name[0] != u'\0')
            text += QStringLiteral("%1の結果 z %2 w = %3。")
                        .arg(QString::fromUtf16(op.name), QString::fromUtf16(op.sign), result);
        else
            text += QStringLiteral("結果 %1。").arg(result);
    }
    return text + range;
}
