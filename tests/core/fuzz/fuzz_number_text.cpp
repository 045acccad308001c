// Coverage-guided fuzzing of the number texts: the input is read both as
// UTF-8 and as UTF-16, and its first eight bytes as a double bit pattern.
// Any broken promise aborts, which libFuzzer reports with the input.

#include "core/number_text.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool promise)
{
    if (!promise)
        std::abort();
}

void checkText(const QString& text)
{
    const double lenient = ValueOf(text);
    check(std::isfinite(lenient));
    if (const auto strict = StrictValueOf(text)) {
        check(*strict == lenient && std::signbit(*strict) == std::signbit(lenient));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkText(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    checkText(QString(reinterpret_cast<const QChar*>(data), qsizetype(size / 2)));

    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        for (const int decimals : {1, 2, 3}) {
            const QString text = FormatFixed(value, decimals);
            check(!text.isEmpty());
            // The text is within half a unit of its last digit (0.05 at
            // most); reading it back adds at most half an ulp.
            if (std::isfinite(value) && std::fabs(value) < 1e15)
                check(std::fabs(ValueOf(text) - value) <= 0.05 + std::fabs(value) * 0x1p-52);
        }
        check(!SignedText(value).isEmpty());
        (void)RoundHalfEven16(value);
        (void)RoundHalfEven32(value);
    }
    return 0;
}
