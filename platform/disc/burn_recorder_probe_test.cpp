#include "platform/disc/burn_recorder_probe.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The optical drives the kernel offers; libburn can find a recorder only among them.
bool machineHasOpticalDrive()
{
    return !QDir(u"/dev"_s).entryList({u"sr*"_s}, QDir::System).isEmpty();
}

TEST(BurnRecorderProbeTest, MachineWithoutDriveHasNoRecorder)
{
    if (machineHasOpticalDrive())
        GTEST_SKIP() << "this machine has an optical drive";
    zelto::disc::BurnRecorderProbe probe;
    EXPECT_EQ(probe.recorderIdentification(), QString());
    EXPECT_FALSE(probe.recorderExists());
}

TEST(BurnRecorderProbeTest, ProbeCanBeAskedAgain)
{
    // libburn is started and finished around each question; a second one must work the same.
    zelto::disc::BurnRecorderProbe probe;
    const QString first = probe.recorderIdentification();
    EXPECT_EQ(probe.recorderIdentification(), first);
}

TEST(FakeRecorderProbeTest, AnswersAsTold)
{
    zelto::disc::FakeRecorderProbe none;
    zelto::disc::FakeRecorderProbe recorder(u"HL-DT-ST DVDRAM GH24NSD1 LG00"_s);
    EXPECT_FALSE(none.recorderExists());
    EXPECT_TRUE(recorder.recorderExists());
    EXPECT_EQ(recorder.calls(), 1);
}

} // namespace
