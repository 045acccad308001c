// Font substitutions, the installed faces found once, and the default face.

#include "desktop/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

#include <cstdio>

namespace {

// A family the layouts name, and the families that can stand in for it, in
// order of preference: the first one installed is the one used.
struct Stand
{
    QString family;
    QString asciiSpelling; // as some tools write the Windows names
    QStringList substitutes;
    bool japanese;
};

QList<Stand> stands()
{
    return {
        // Proportional Japanese faces first, then the monospaced ones that
        // still carry every caption's characters.
        {kPGothic, QStringLiteral("MS PGothic"),
         {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"),
          QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic"), QStringLiteral("IPAGothic"),
          QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")},
         true},
        {kGothic, QStringLiteral("MS Gothic"),
         {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic"),
          QStringLiteral("TakaoGothic"), QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")},
         true},
        // fontconfig maps this one to its metric twin as well; saying so here
        // spares the same fallback query.
        {kTimes, QString(), {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")}, false},
    };
}

// The installed families, read from the font database once. It is the list
// QFontDatabase::hasFamily looks in too, but hasFamily first runs fontconfig's
// whole alias resolution on the name, every time: for the seventeen names
// asked about, an eighth of the start-up. Every name asked about here is a
// real family name, which that resolution returns unchanged, so the answers
// are the same.
class InstalledFamilies
{
public:
    InstalledFamilies() : m_families(QFontDatabase::families()) {}
    bool has(const QString& family) const { return m_families.contains(family, Qt::CaseInsensitive); }

    // The substitutes in order, those installed first: Qt takes the first
    // one of the list that it finds.
    QStringList installedFirst(const QStringList& substitutes) const
    {
        QStringList installed;
        QStringList missing;
        for (const QString& family : substitutes)
            (has(family) ? installed : missing) << family;
        return installed + missing;
    }

private:
    QStringList m_families;
};

} // namespace

bool installFontSubstitutions()
{
    const InstalledFamilies installed;
    bool japaneseFound = false;
    for (const Stand& stand : stands()) {
        const QStringList ordered = installed.installedFirst(stand.substitutes);
        japaneseFound = japaneseFound || (stand.japanese && installed.has(ordered.first()));
        for (const QString& name : {stand.family, stand.asciiSpelling}) {
            if (name.isEmpty())
                continue;
            QFont::removeSubstitutions(name);
            QFont::insertSubstitutions(name, ordered);
        }
    }
    if (!japaneseFound) {
        // One line, where a user who started the program from a terminal
        // looks first; the captions would otherwise show empty boxes without
        // a word why.
        std::fputs("tavrelo: no Japanese font found, so the captions cannot be shown; "
                   "install the Debian package fonts-ipafont-gothic\n",
                   stderr);
    }
    return japaneseFound;
}

void installApplicationFont()
{
    // Qt's own default face would be resolved only to lay out the first text
    // of each box before the box is given its font; it costs a fontconfig
    // fallback query and a font file of its own.
    QApplication::setFont(controlFont(kPGothic, kDefaultFontPoints));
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
