// Rich-text letters: links and pictures, taken out of the letter text before it is structured.
//
// The editor marks a link with hidden text: a start marker (hidden 1, "HR", 2), the visible
// text, then hidden 1, "/HR:URL=", the address and 2. `MakeLinkList` collects the links and
// leaves "\href " in their place, which printing (`LinksDruck`) and the HTML conversion
// (`Linkshtml`) fill in their own way. `MakePictureList` puts the letter's pictures into the
// picture list and leaves "\pic" n in their place.
#include "report/report_works.h"

#include "report/rtf_scan.h"
#include "report/wmf_picture.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {

namespace {

const QChar linkStart(char16_t(3));
const QChar addressStart(char16_t(1));
const QChar linkEnd(char16_t(2));

// The control words of a link's visible text are taken out of it, except picture references.
void splitLinkName(const QString &name, QString &text, QString &kept)
{
    for (const rtf::Token &t : rtf::tokens(name)) {
        if (t.kind == rtf::Token::Word && !t.text.startsWith(u"\\pic"_s))
            kept += t.text;
        else
            text += name.mid(t.begin, t.end - t.begin);
    }
}

} // namespace

// Steps:
// 1. Leading blanks go; the markers become the characters 3 (link start), 1 (address) and 2
//    (end).
// 2. Each link start in turn: the visible text up to the address, the address up to the end;
//    the link's control words stay in the text before "\href ".
QString TReportWorks::MakeLinkList(const QString &instring)
{
    // Step 1:
    QString s = instring;
    qsizetype blanks = 0;
    while (blanks < s.size() && s[blanks] == u' ')
        ++blanks;
    s.remove(0, blanks);
    const std::pair<QString, QString> markers[] = {
        {u"\\'01\\"_s, u"#1\\"_s},
        {u"\\'02\\"_s, u"#2\\"_s},
        {u"\\'01"_s, u"#1"_s},
        {u"\\'02"_s, u"#2"_s},
        {u"#1HR#2"_s, u"#3"_s},
        {u"\\protect "_s, QString()},
        {u"\\protect\\"_s, u"\\"_s},
        {u"\\protect0 "_s, QString()},
        {u"\\protect0\\"_s, u"\\"_s},
        {u"\\v#3\\v0 "_s, u"#3"_s},
        {u"\\v#1/HR:URL="_s, u"#1"_s},
        {u"#2\\v0 "_s, u"#2"_s},
        {u"#3"_s, QString(linkStart)},
        {u"#2"_s, QString(linkEnd)},
        {u"#1"_s, QString(addressStart)},
    };
    for (const auto &[what, with] : markers)
        s.replace(what, with);
    // Step 2:
    linklist.clear();
    for (qsizetype at = s.indexOf(linkStart); at >= 0; at = s.indexOf(linkStart, at)) {
        const qsizetype end = s.indexOf(linkEnd, at);
        const qsizetype address = s.indexOf(addressStart, at);
        if (end < 0 || address < 0 || address > end) {
            s.remove(at, 1); // a broken marker is dropped, the text stays
            continue;
        }
        QString name, kept;
        splitLinkName(s.mid(at + 1, address - at - 1), name, kept);
        linklist.append({name, s.mid(address + 1, end - address - 1)});
        s.replace(at, end - at + 1, kept + u"\\href "_s);
    }
    return s;
}

QString TReportWorks::killlinks(const QString &instring)
{
    QString s = instring;
    for (qsizetype at = s.indexOf(u"\\v\\"_s); at >= 0; at = s.indexOf(u"\\v\\"_s)) {
        const qsizetype end = s.indexOf(u"\\v0"_s, at);
        s.remove(at, end < 0 ? s.size() - at : end + 3 - at);
    }
    s.replace(u"\\protect0 "_s, QString());
    s.replace(u"\\protect0\\"_s, u"\\"_s);
    s.replace(u"\\protect "_s, QString());
    s.replace(u"\\protect\\"_s, u"\\"_s);
    return s;
}

QString TReportWorks::LinksDruck(const QString &instring) const
{
    QString s = instring;
    s.replace(u"\\v\\"_s, u"\\"_s);
    for (const TLinkPair &link : linklist)
        s = rtf::replaceFirst(s, u"\\href "_s, link.name);
    return s;
}

QString TReportWorks::Linkshtml(const QString &instring) const
{
    QString s = instring;
    for (const TLinkPair &link : linklist)
        s = rtf::replaceFirst(s, u"\\href "_s, u"\\href{"_s + link.url + u';' + link.name + u'}');
    return s;
}

namespace {

int sizeNumber(const QString &text)
{
    return rtf::wordNumber(text.trimmed(), 0);
}

QString pictureReference(qsizetype n)
{
    return u"\\pic%1 "_s.arg(n);
}

} // namespace

// Steps:
// 1. The letterhead: entry "w1;h1" with a copy of p1, or "0;0"; every "BRIEFKOPF" refers to it.
// 2. Stamp or signature, when the text asks for one: a transparent copy of p2, or "0;0".
// 3. The photo, when the text asks for one: a transparent copy of p3, or "0;0".
// 4. Each embedded "{\pict" group becomes "\pic" n: its data behind the placeable header are drawn
//    as a metafile in memory (an undrawable picture stays empty) at its size goals in twips.
QString TReportWorks::MakePictureList(const QString &instring, TPictureList &picturelist,
                                      const QImage &p1, int w1, int h1, const QImage &p2, int w2,
                                      int h2, const QImage &p3, int w3, int h3)
{
    QString s = instring;
    const auto append = [&](const QImage &picture, int w, int h) {
        if (picture.isNull())
            picturelist.append({u"0;0"_s, {}});
        else
            picturelist.append({u"%1;%2"_s.arg(w).arg(h), picture});
        return pictureReference(picturelist.size() - 1);
    };
    // Step 1:
    s.replace(u"BRIEFKOPF"_s, append(p1, w1, h1));
    // Step 2:
    const bool stamp = s.contains(u"STEMPEL"_s) || s.contains(u"UNTERSCHRIFT"_s);
    const QString stampReference = append(stamp ? transparentCopy(p2) : QImage(), w2, h2);
    s.replace(u"STEMPEL"_s, stampReference);
    s.replace(u"UNTERSCHRIFT"_s, stampReference);
    // Step 3:
    const bool photo = s.contains(u"FOTO"_s);
    s.replace(u"FOTO"_s, append(photo ? transparentCopy(p3) : QImage(), w3, h3));
    // Step 4:
    for (qsizetype at = s.indexOf(u"{\\pict"_s); at >= 0; at = s.indexOf(u"{\\pict"_s)) {
        const qsizetype end = [&] {
            int depth = 0;
            for (qsizetype i = at; i < s.size(); ++i) {
                if (s[i] == u'{')
                    ++depth;
                else if (s[i] == u'}' && --depth == 0)
                    return i + 1;
            }
            return s.size();
        }();
        const QString group = s.mid(at, end - at);
        const qsizetype wgoal = group.indexOf(u"\\picwgoal"_s);
        const qsizetype hgoal = group.indexOf(u"\\pichgoal"_s);
        if (wgoal < 0 || hgoal < 0)
            throw RtfConversionError(u"Das eingebettete Bild hat keine Größenangabe."_s);
        const int width = sizeNumber(group.mid(wgoal + 9, hgoal - wgoal - 9));
        qsizetype heightEnd = hgoal + 9;
        while (heightEnd < group.size() && group[heightEnd] != u' ' && group[heightEnd] != u'\r' &&
               group[heightEnd] != u'\n' && group[heightEnd] != u'}')
            ++heightEnd;
        const int height = sizeNumber(group.mid(hgoal + 9, heightEnd - hgoal - 9));
        QByteArray hex;
        for (qsizetype i = heightEnd; i < group.size(); ++i) {
            if (isxdigit(group[i].unicode() < 128 ? group[i].toLatin1() : 'x'))
                hex.append(group[i].toLatin1());
        }
        const QImage drawn = drawMetafile(placeableMetafile(QByteArray::fromHex(hex)));
        picturelist.append({u"%1;%2"_s.arg(width).arg(height), transparentCopy(drawn)});
        s.replace(at, end - at, pictureReference(picturelist.size() - 1));
    }
    return s;
}

} // namespace zelto::report
