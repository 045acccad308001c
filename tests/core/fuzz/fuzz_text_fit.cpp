// Coverage-guided fuzzing of the text fitting and the tooltips: the input's
// first byte picks a width, the rest is read as UTF-16. Any broken promise
// aborts, which libFuzzer reports with the input.

#include "widgets/text_fit.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool promise)
{
    if (!promise)
        std::abort();
}

QGuiApplication& application()
{
    static int argc = 3;
    static char name[] = "fuzz_text_fit";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// The lines a tooltip label shows.
qsizetype shownLines(const QString& tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip.count(u'\n') + 1;
    QTextDocument document;
    document.setHtml(tip);
    const QString raw = document.toRawText();
    return raw.count(u'\n') + raw.count(QChar(0x2028)) + raw.count(QChar(0x2029)) + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    application();
    if (size < 1)
        return 0;
    const qreal width = data[0] * 2;
    const QString text(reinterpret_cast<const QChar*>(data + 1), qsizetype((size - 1) / 2));
    const QFont font = QGuiApplication::font();
    const TextFit fit = fitText(font, text, width);
    check(fit.points >= kMinimumValuePoints && fit.points <= font.pointSizeF());
    const qreal drawn = QFontMetricsF(atPoints(font, fit.points)).horizontalAdvance(text);
    check(fit.cut ? drawn > width : drawn <= width);
    check(valueToolTip(text, false).isEmpty());
    if (!text.isEmpty())
        check(shownLines(valueToolTip(text, true)) <= 11);
    return 0;
}
