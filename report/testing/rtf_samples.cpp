// Samples of rich-text letters for tests.
#include "report/testing/rtf_samples.h"

#include <QList>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report::testing {

namespace {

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
    record(records, 0x020C, {quint16(height), quint16(width)}); // SETWINDOWEXT
    const quint32 colorRef =
        quint32(fill.red()) | quint32(fill.green()) << 8 | quint32(fill.blue()) << 16;
    record(records, 0x02FC, {0, quint16(colorRef & 0xFFFF), quint16(colorRef >> 16), 0});
    record(records, 0x012D, {0}); // SELECTOBJECT
    record(
        records, 0x041B, // RECTANGLE b, r, t, l
        {quint16(height * 3 / 4), quint16(width * 3 / 4), quint16(height / 4), quint16(width / 4)});
    record(records, 0x0000, {}); // end of file
    const quint32 total = 9 + quint32(records.size());
    QList<quint16> words = {1, 9, 0x0300, quint16(total & 0xFFFF), quint16(total >> 16), 1,
                            7, 0, 0};
    words << records;
    QByteArray data;
    for (const quint16 w : words) {
        data.append(char(w & 0xFF));
        data.append(char(w >> 8));
    }
    return data;
}

QString sampleMetafileGroup(int width, int height, const QColor &fill, int widthGoal,
                            int heightGoal)
{
    return u"{\\pict\\wmetafile8\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 "_s.arg(width)
               .arg(height)
               .arg(widthGoal)
               .arg(heightGoal) +
           QString::fromLatin1(sampleMetafileData(width, height, fill).toHex()) + u'}';
}

} // namespace zelto::report::testing
