// Shared set-up of the filing-library tests: the folders of a fresh program folder, the
// stand-in libraries, their call log, and what the user was shown.
#pragma once

#include "platform/testing/test_seams.h"
#include "vat/elster/eric_folders.h"
#include "vat/elster/eric_loader.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace zelto::elster {

class EricTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace Qt::Literals::StringLiterals;
        home_ = qEnvironmentVariable("ZELTO_HOME");
        previousFolder_ = QDir::currentPath();
        elsterordner = elsterordnerVorgabe();
        ericzipordner = elsterordner;
        ericzipname = QString::fromUtf16(ericArchivname);
        ASSERT_TRUE(QDir().mkpath(elsterordner));
        callLog_ = home_ + u"/eric-calls.log"_s;
        qputenv("ZELTO_ERIC_STANDIN_LOG", QFile::encodeName(callLog_));
    }

    void TearDown() override
    {
        ericentladen();
        qunsetenv("ZELTO_ERIC_STANDIN_LOG");
        QDir::setCurrent(previousFolder_);
    }

    static QString standin(const char *path) { return QString::fromUtf8(path); }
    static QString full() { return standin(ZELTO_ERIC_STANDIN_FULL); }
    static QString withoutBicAndTh() { return standin(ZELTO_ERIC_STANDIN_WITHOUT_BIC_AND_TH); }
    static QString withoutEntladePlugins()
    {
        return standin(ZELTO_ERIC_STANDIN_WITHOUT_ENTLADEPLUGINS);
    }

    QString home() const { return home_; }
    QString libraryFile() const
    {
        return ericBibliotheksordner() + u'/' + QStringView(ericBibliotheksdatei);
    }
    QString archive() const { return ericzipordner + ericzipname + QStringLiteral(".zip"); }

    // Puts the stand-in into the library folder as the library file.
    void installLibrary(const QString &standinFile) const
    {
        ASSERT_TRUE(QDir().mkpath(ericBibliotheksordner()));
        QFile::remove(libraryFile());
        ASSERT_TRUE(QFile::copy(standinFile, libraryFile()));
    }

    // The calls the stand-in recorded, in order, across loads and unloads.
    QStringList calls() const
    {
        QFile log(callLog_);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    static QStringList shownTexts() { return testing::scriptedDialogs().messageTexts(); }

    static bool allShownAreInformation()
    {
        for (const auto &shown : testing::scriptedDialogs().shown()) {
            if (shown.kind != ui::MessageKind::Information || shown.buttons.size() != 1)
                return false;
        }
        return true;
    }

    // True while the process still has the library file mapped.
    static bool isResident(const QString &path)
    {
        void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return false;
        ::dlclose(handle);
        return true;
    }

private:
    QString home_;
    QString previousFolder_;
    QString callLog_;
};

} // namespace zelto::elster
