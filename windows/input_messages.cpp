// The message boxes and the quoting of the user's text in them.

#include "windows/input_messages.h"

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

const QString kInputErrorTitle = QStringLiteral("入力エラー");

// Explicit directional formatting characters (Unicode's bidirectional
// algorithm): the embeddings and overrides with the PDF that ends them, the
// isolates with the PDI that ends them.
constexpr char32_t kPdf = 0x202C;
constexpr char32_t kFsi = 0x2068;
constexpr char32_t kPdi = 0x2069;
constexpr char32_t kSymbolForNewline = 0x2424; // ␤
constexpr char32_t kReplacement = 0xFFFD;

bool opensEmbedding(char32_t c) { return c >= 0x202A && c <= 0x202E && c != kPdf; }
bool opensIsolate(char32_t c) { return c >= 0x2066 && c <= kFsi; }
bool breaksLine(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// A character that would be invisible or break the line, as a visible mark:
// any line break as ␤ (CR LF as one), another C0 control or DEL as its
// picture (␉ for a tab), a C1 control as �. Others stay as they are.
std::u32string visibleMarks(const QString& text)
{
    std::u32string marked;
    const QList<uint> codePoints = text.toUcs4();
    for (qsizetype k = 0; k < codePoints.size(); ++k) {
        const auto c = char32_t(codePoints[k]);
        if (breaksLine(c)) {
            if (c == 0x0D && k + 1 < codePoints.size() && codePoints[k + 1] == 0x0A)
                ++k;
            marked += kSymbolForNewline;
        } else if (c < 0x20 || c == 0x7F) {
            marked += c == 0x7F ? char32_t(0x2421) : char32_t(0x2400 + c);
        } else if (c >= 0x80 && c < 0xA0) {
            marked += kReplacement;
        } else {
            marked += c;
        }
    }
    return marked;
}

// The directional formatting that `text` leaves open at its end, innermost
// last, as the bidirectional algorithm pairs it: a PDF ends the innermost
// embedding unless an isolate is open inside it, a PDI the innermost isolate
// and whatever is open inside that. A PDI that has no isolate to end is
// dropped from `text`: it would end the isolate the quote lies in.
std::u32string openFormatting(std::u32string& text)
{
    std::u32string open;
    std::u32string kept;
    for (const char32_t c : text) {
        if (opensEmbedding(c) || opensIsolate(c)) {
            open += c;
        } else if (c == kPdf) {
            if (!open.empty() && opensEmbedding(open.back()))
                open.pop_back();
        } else if (c == kPdi) {
            const auto isolate = std::find_if(open.rbegin(), open.rend(), opensIsolate);
            if (isolate == open.rend())
                continue;
            open.erase(std::prev(isolate.base()), open.end());
        }
        kept += c;
    }
    text = kept;
    return open;
}

// What closes `open`, innermost first.
std::u32string closing(const std::u32string& open)
{
    std::u32string closers;
    for (auto c = open.rbegin(); c != open.rend(); ++c)
        closers += opensIsolate(*c) ? kPdi : kPdf;
    return closers;
}

// The program's words read left to right. A label whose text can be
// selected lays it out as a document, whose paragraph takes its direction
// from the first strong character even inside an isolate (Qt 6.4), so one
// right-to-left letter in a quote would turn the whole message around; a
// label drawn plainly skips the isolate and finds the message's own words.
void readLeftToRight(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    for (QTextDocument* document : label->findChildren<QTextDocument*>()) {
        QTextOption option = document->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        document->setDefaultTextOption(option);
    }
}

void showWarning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText); // the user's own text is quoted verbatim
    readLeftToRight(box);
    box.exec();
    // The keyboard goes back to the window the box belongs to; not every
    // window system hands activation back to a modal box's owner by itself.
    if (parent && parent->isVisible())
        parent->activateWindow();
}

} // namespace

QString quotedUserText(const QString& text, int limit)
{
    std::u32string quoted = visibleMarks(text);
    openFormatting(quoted); // drops the PDIs that would end the quote's isolate
    const bool cut = quoted.size() > std::size_t(limit);
    if (cut)
        quoted.resize(std::size_t(limit));
    quoted += closing(openFormatting(quoted));
    if (cut)
        quoted += U'…';
    return QString::fromStdU32String(kFsi + quoted + kPdi);
}

void showDivisionMessage(QWidget* parent)
{
    // The last three characters of the title are half-width katakana.
    showWarning(parent, QStringLiteral("0による除算ｴﾗｰ"), QStringLiteral("0+0i による除算はできません."));
}

QString unreadableNumberText(const QString& text)
{
    return QStringLiteral("「") + quotedUserText(text, kQuotedTextLimit) + QStringLiteral("」は数値として読めません.");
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

