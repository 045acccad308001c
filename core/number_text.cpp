#include "core/number_text.h"

double ValueOf(QStringView) { return 0; }
std::optional<double> StrictValueOf(QStringView) { return std::nullopt; }
QString FormatFixed(double, QStringView) { return QStringLiteral("0.00"); }
QString SignedText(double) { return QStringLiteral(" 0"); }
std::optional<std::int16_t> RoundHalfEven16(double) { return std::nullopt; }
std::optional<std::int32_t> RoundHalfEven32(double) { return std::nullopt; }
