#pragma once

// Failed comparisons of optionals print both values: "nullopt" or the value
// as QDebug writes it. Qt Test prints a value through QDebug where no
// QTest::toString specialization exists; an operator in the global
// namespace is found for any std::optional (QDebug's namespace is searched),
// where a QTest::toString overload declared after <QTest> would not be seen
// by QCOMPARE's templates.

#include <QDebug>

#include <optional>

template <typename T>
QDebug operator<<(QDebug debug, const std::optional<T>& value)
{
    if (!value)
        return debug << "nullopt";
    return debug << *value;
}
