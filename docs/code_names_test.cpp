// docs/CODE_NAMES.md against the sources: a code name used in the code needs its row, a row needs
// its name in the code, and the file a row names must exist and mention it. The failure names
// what to add, drop or correct, so the table stays the place to look a code name up.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

const QString quelle = QStringLiteral(ZELTO_SOURCE_DIR);

QString lesen(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

struct Zeile {
    QString name;
    QStringList dateien;
};

// The rows of the table: "| `Name` | what | `file`, `file` |".
std::vector<Zeile> tabelle()
{
    static const QRegularExpression zeile(u"^\\| `([A-Za-z0-9_]+)` \\|.*\\| ([^|]+) \\|\\s*$"_s);
    static const QRegularExpression datei(u"`([^`]+)`"_s);
    std::vector<Zeile> zeilen;
    const QStringList text = lesen(quelle + u"/docs/CODE_NAMES.md"_s).split(u'\n');
    for (const QString &z : text) {
        const auto m = zeile.match(z);
        if (!m.hasMatch())
            continue;
        Zeile r{m.captured(1), {}};
        for (auto it = datei.globalMatch(m.captured(2)); it.hasNext();)
            r.dateien << it.next().captured(1);
        zeilen.push_back(r);
    }
    return zeilen;
}

// The program's sources: headers and sources outside the build trees, tests left out.
std::map<QString, QString> quellen()
{
    std::map<QString, QString> dateien;
    QDirIterator it(quelle, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QString relativ = QDir(quelle).relativeFilePath(pfad);
        if (relativ.startsWith(u"build"_s) || relativ.startsWith(u'.') ||
            relativ.endsWith(u"_test.cpp"_s))
            continue;
        dateien[relativ] = lesen(pfad);
    }
    return dateien;
}

TEST(CodeNamesTest, TheTableListsExactlyTheCodeNamesOfTheSources)
{
    const auto zeilen = tabelle();
    ASSERT_GT(zeilen.size(), 100u) << "docs/CODE_NAMES.md has lost its table";
    const auto dateien = quellen();
    ASSERT_GT(dateien.size(), 500u) << "no sources under " << quelle.toStdString();

    static const QRegularExpression formcode(u"\\bT(?:D_)?[A-Z]{1,2}[0-9]{1,3}[A-Z]?\\b"_s);
    static const QRegularExpression klasse(
        u"^\\s*(?:class|struct)\\s+(T[A-Z][A-Za-z0-9_]*)\\s*(?:final\\s*)?(?::[^:]|\\{|$)"_s,
        QRegularExpression::MultilineOption);
    std::map<QString, QString> benutzt; // name -> first file using it
    for (const auto &[pfad, text] : dateien) {
        for (auto it = formcode.globalMatch(text); it.hasNext();)
            benutzt.emplace(it.next().captured(0), pfad);
        for (auto it = klasse.globalMatch(text); it.hasNext();)
            benutzt.emplace(it.next().captured(1), pfad);
    }

    // Every word beginning with T and the files it occurs in, gathered once.
    static const QRegularExpression twort(u"\\bT[A-Za-z0-9_]*\\b"_s);
    std::map<QString, std::set<QString>> vorkommen;
    for (const auto &[pfad, text] : dateien) {
        for (auto it = twort.globalMatch(text); it.hasNext();)
            vorkommen[it.next().captured(0)].insert(pfad);
    }

    std::set<QString> gelistet;
    for (const Zeile &z : zeilen) {
        EXPECT_TRUE(gelistet.insert(z.name).second) << z.name.toStdString() << " has two rows";
        const auto wo = vorkommen.find(z.name);
        EXPECT_TRUE(wo != vorkommen.end())
            << z.name.toStdString() << " is no longer used in the sources: drop its row";
        EXPECT_FALSE(z.dateien.isEmpty()) << z.name.toStdString() << " names no file";
        for (const QString &d : z.dateien) {
            EXPECT_TRUE(wo != vorkommen.end() && wo->second.count(d))
                << z.name.toStdString() << ": " << d.toStdString()
                << " does not exist or does not mention it";
        }
    }
    for (const auto &[name, pfad] : benutzt) {
        EXPECT_TRUE(gelistet.count(name))
            << name.toStdString() << " (used in " << pfad.toStdString()
            << ") has no row in docs/CODE_NAMES.md";
    }
}

// Files are named for what they hold; a form code says nothing to a reader looking for a window or
// an engine, so no source, header or test carries one as its name.
TEST(CodeNamesTest, NoFileIsNamedAfterAFormCode)
{
    static const QRegularExpression formcodeName(u"^td_[a-z0-9_]*\\.(?:h|cpp)$"_s);
    QStringList gefunden;
    QDirIterator it(quelle, {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relativ = QDir(quelle).relativeFilePath(it.next());
        if (relativ.startsWith(u"build"_s) || relativ.startsWith(u'.'))
            continue;
        if (formcodeName.match(it.fileName()).hasMatch())
            gefunden << relativ;
    }
    EXPECT_TRUE(gefunden.isEmpty()) << "named after a form code, rename by what it holds: "
                                    << gefunden.join(u", "_s).toStdString();
}

} // namespace
