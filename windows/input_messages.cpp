// The message boxes and the quoting of the user's text in them.

#include "windows/input_messages.h"

#include <QMessageBox>

namespace {

const QString kInputErrorTitle = QStringLiteral("入力エラー");

void showWarning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText); // the user's own text is quoted verbatim
    box.exec();
    // The keyboard goes back to the window the box belongs to; not every
    // window system hands activation back to a modal box's owner by itself.
    if (parent && parent->isVisible())
        parent->activateWindow();
}

} // namespace

void showDivisionMessage(QWidget* parent)
{
    // The last three characters of the title are half-width katakana.
    showWarning(parent, QStringLiteral("0による除算ｴﾗｰ"), QStringLiteral("0+0i による除算はできません."));
}

QString unreadableNumberText(const QString& text)
{
    // Counted in code points so that a character outside the BMP is never split.
    const QList<uint> codePoints = text.toUcs4();
    QString quoted = text;
    if (codePoints.size() > kQuotedTextLimit)
        quoted = QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), kQuotedTextLimit)
                 + QStringLiteral("…");
    return QStringLiteral("「") + quoted + QStringLiteral("」は数値として読めません.");
}

void showUnreadableNumberMessage(QWidget* parent, const QString& text)
{
    showWarning(parent, kInputErrorTitle, unreadableNumberText(text));
}

QString emptyBoxText(const QString& boxName)
{
    return boxName + QStringLiteral("が入力されていません.");
}

void showEmptyBoxMessage(QWidget* parent, const QString& boxName)
{
    showWarning(parent, kInputErrorTitle, emptyBoxText(boxName));
}

QString unconvertibleValueText(const QString& valueName)
{
    return valueName + QStringLiteral("が大きすぎて変換できません.");
}

void showUnconvertibleValueMessage(QWidget* parent, const QString& valueName)
{
    showWarning(parent, kInputErrorTitle, unconvertibleValueText(valueName));
}

