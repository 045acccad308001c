#include "windows/fonts.h"

void installFontSubstitutions()
{
    // Both spellings: full-width as the layouts name them, ASCII as some tools write them.
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"));
    // fontconfig maps this one to its metric twin as well; saying so here
    // spares the same fallback query.
    QFont::insertSubstitution(kTimes, QStringLiteral("Liberation Serif"));
}

QFont controlFont(const QString& family, qreal pointSize, bool bold, bool italic)
{
    // Asked for by its substitute directly: a family the font database does
    // not hold makes Qt ask fontconfig for fallbacks first, which cost about
    // a fifth of the program's start-up. The face found is the same.
    QFont font(QFont::substitute(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
