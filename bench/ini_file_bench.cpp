// Cost of the write-through INI file: every write rewrites and syncs the whole file, and every
// read checks the file's stamp. The slot table of "DEZUDADIDOD.INI" is the largest user.
#include "platform/os/ini_file.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Makes five writes per slot, so 10 slots mean 50 writes. The empty PW and User values count as
// writes too; the factor 5 in the item counts below must match this number.
void writeSlots(zelto::os::IniFile &ini, int slots)
{
    for (int i = 1; i <= slots; ++i) {
        const QString section = QString::number(i);
        ini.writeInteger(section, u"Nummer"_s, i);
        ini.writeInteger(section, u"Status"_s, 1);
        ini.writeString(section, u"Bezeichnung"_s, u"Müller & Söhne GmbH %1"_s.arg(i));
        ini.writeString(section, u"PW"_s, QString());
        ini.writeString(section, u"User"_s, QString());
    }
}

void BM_IniWriteSlotTable(benchmark::State &state)
{
    const int slots = int(state.range(0));
    for (auto _ : state) {
        // A new folder for each pass, so every pass starts without a file. Creating and deleting
        // the folder is part of the measured time.
        QTemporaryDir folder;
        zelto::os::IniFile ini(folder.path() + u"/DEZUDADIDOD.INI"_s);
        writeSlots(ini, slots);
    }
    state.SetItemsProcessed(state.iterations() * slots * 5);
}
BENCHMARK(BM_IniWriteSlotTable)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IniWriteSlotTableInOneBatch(benchmark::State &state)
{
    const int slots = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir folder;
        zelto::os::IniFile ini(folder.path() + u"/DEZUDADIDOD.INI"_s);
        // Declared after `ini`, which it refers to, so it is destroyed first. The same writes as
        // above run inside it, which makes the two benchmarks comparable.
        zelto::os::IniFile::Batch batch(ini);
        writeSlots(ini, slots);
        benchmark::DoNotOptimize(batch.commit());
    }
    state.SetItemsProcessed(state.iterations() * slots * 5);
}
BENCHMARK(BM_IniWriteSlotTableInOneBatch)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_IniReadSlotTable(benchmark::State &state)
{
    const int slots = int(state.range(0));
    QTemporaryDir folder;
    zelto::os::IniFile ini(folder.path() + u"/DEZUDADIDOD.INI"_s);
    // The file is written once before the loop, so only reads are timed.
    writeSlots(ini, slots);
    for (auto _ : state) {
        for (int i = 1; i <= slots; ++i)
            benchmark::DoNotOptimize(
                ini.readString(QString::number(i), u"Bezeichnung"_s, QString()));
    }
    // One value is read per slot, hence no factor 5 here: 100 slots give 100 items per pass.
    state.SetItemsProcessed(state.iterations() * slots);
}
BENCHMARK(BM_IniReadSlotTable)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
