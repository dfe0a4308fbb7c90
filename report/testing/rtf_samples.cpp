// Samples of rich-text letters for tests.
#include "report/testing/rtf_samples.h"

#include <QList>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report::testing {

namespace {

// Appends one metafile record. Its size counts 16-bit words, not bytes, and includes the three
// words of size and function: one parameter 8 for function 0x0103 gives 4, 0, 0x0103, 8. The size
// goes in with its low word first.
void record(QList<quint16> &words, quint16 function, const QList<quint16> &parameters)
{
    const quint32 size = 3 + quint32(parameters.size());
    words << quint16(size & 0xFFFF) << quint16(size >> 16) << function << parameters;
}

} // namespace

QByteArray sampleMetafileData(int width, int height, const QColor &fill)
{
    QList<quint16> records;
    record(records, 0x0103, {8});                               // SETMAPMODE anisotropic
    record(records, 0x020B, {0, 0});                            // SETWINDOWORG
    record(records, 0x0102, {1});                               // SETBKMODE transparent
    // Parameters are stored in the reverse order of the drawing call, so the height precedes the
    // width. The 9 header words and the records of 4, 5 and 4 words before this one put the two
    // values at words 25 and 26; a record added or resized above would move them.
    record(records, 0x020C, {quint16(height), quint16(width)}); // SETWINDOWEXT
    // Red sits in the lowest byte: QColor(0, 96, 160) gives 0x00A06000, which is split into the
    // words 0x6000 and 0x00A0.
    const quint32 colorRef =
        quint32(fill.red()) | quint32(fill.green()) << 8 | quint32(fill.blue()) << 16;
    record(records, 0x02FC, {0, quint16(colorRef & 0xFFFF), quint16(colorRef >> 16), 0});
    record(records, 0x012D, {0}); // SELECTOBJECT
    // The rectangle leaves a quarter of the window free on each side, in whole numbers: 240 by 120
    // gives bottom 90, right 180, top 30 and left 60.
    record(
        records, 0x041B, // RECTANGLE b, r, t, l
        {quint16(height * 3 / 4), quint16(width * 3 / 4), quint16(height / 4), quint16(width / 4)});
    record(records, 0x0000, {}); // end of file
    // The total is in words and includes the 9-word header: 9 + 39 = 48 words, or 96 bytes. The 7
    // in the header is the size of the largest record, here the brush and the rectangle, and has
    // to grow with any longer one.
    const quint32 total = 9 + quint32(records.size());
    QList<quint16> words = {1, 9, 0x0300, quint16(total & 0xFFFF), quint16(total >> 16), 1,
                            7, 0, 0};
    words << records;
    QByteArray data;
    for (const quint16 w : words) {
        // Writing the low byte first by hand gives the little-endian file order on every host.
        data.append(char(w & 0xFF));
        data.append(char(w >> 8));
    }
    return data;
}

QString sampleMetafileGroup(int width, int height, const QColor &fill, int widthGoal,
                            int heightGoal)
{
    // The blank after the last number ends that control word; without it the leading hex digits of
    // the data would be read as part of the height goal.
    return u"{\\pict\\wmetafile8\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 "_s.arg(width)
               .arg(height)
               .arg(widthGoal)
               .arg(heightGoal) +
           QString::fromLatin1(sampleMetafileData(width, height, fill).toHex()) + u'}';
}

QString sampleLetter()
{
    // Characters outside ASCII are written as code page 1252 escapes, such as \'fc for ü, so the
    // string itself stays ASCII. Each list item carries its number or bullet as plain text in
    // \pntext beside the \pn description, and a reader should show only one of them. The closing
    // null character is part of the string and counts in its length.
    return u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
           u"Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}"
           u"{\\f3\\fnil\\fcharset2 Wingdings;}}\r\n"
           u"{\\colortbl ;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green0\\blue160;}"
           u"\r\n\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20 BRIEFKOPF\\par\r\n"
           u"\\pard\\qr Hamburg, den 17.12.2026\\par\r\n"
           u"\\pard\\sb240\\b Jahresabschluss 2025\\b0\\par\r\n"
           u"\\pard\\sb120\\qj Sehr geehrte Damen und Herren,\\par\r\n"
           u"\\qj die Buchhaltung des Jahres 2025 ist abgeschlossen. Der Gewinn betr\\'e4gt "
           u"\\b 12.345,67 \\'80\\b0 , die Umsatzsteuer-Zahllast \\cf2 1.000,00 \\'80\\cf1 . "
           u"Bitte pr\\'fcfen Sie die Unterlagen und senden Sie uns die fehlenden Belege bis "
           u"zum \\ul 15. Januar\\ulnone  zur\\'fcck; Fragen beantworten wir gern unter "
           u"www.example.de.\\par\r\n"
           u"\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec"
           u"{\\pntxta.}}\\fi-360\\li720\\sb60 Kontoausz\\'fcge Dezember\\par\r\n"
           u"{\\pntext\\f0 2.\\tab}Kassenbuch mit \\i allen\\i0  Quittungen\\par\r\n"
           u"{\\pntext\\f0 3.\\tab}Rechnungen \\f1 (Eingang und Ausgang)\\f0\\par\r\n"
           u"\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}"
           u"\\fi-360\\li720\\sb60 Zinsen: 3\\super 1\\nosupersub /\\sub 2\\nosupersub  "
           u"Prozent\\par\r\n"
           u"{\\pntext\\f2\\'B7\\tab}Formel: \\f2 a\\f0  + \\f2 b\\f0  = \\f2 S\\f0\\par\r\n"
           u"\\pard\\sb120 Konto\\tab 1200\\tab Bank\\tab 12.345,67\\par\r\n"
           u"\\pard\\qc\\cf3\\fs28 Vielen Dank \\f3 J\\f0\\cf1\\fs20\\par\r\n"
           u"\\pard\\sb120 Mit freundlichen Gr\\'fc\\'dfen\\par\r\n"_s +
           sampleMetafileGroup(240, 120, QColor(0, 96, 160), 1701, 850) +
           u"\\par\r\nIhre Steuerkanzlei\\par\r\n}\r\n"_s + QChar(0);
}

} // namespace zelto::report::testing
