// Checks of written ELSTER documents for the tests: well-formed (xmllint), byte for byte equal to
// a reference in testdata/elster, and valid against the official schemas when a developer names
// their folder in ZELTO_ELSTER_SCHEMAS (the schemas are not public; CI never needs them).
//
// References hold the placeholder "@VERSION@" where the program writes its version, which the
// build sets. ZELTO_UPDATE_REFERENCES=1 writes the references instead of comparing.
#pragma once

#include "core/datamodule/program_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace zelto::elster::testing {

inline QString referenzpfad(const QString &name)
{
    return QStringLiteral(ZELTO_ELSTER_REFERENCES) + u'/' + name;
}

inline QByteArray dateiinhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Empty when xmllint reads the file as well-formed; its complaint otherwise.
inline QString wohlgeformt(const QString &datei)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), datei});
    if (!xmllint.waitForFinished(30000))
        return QStringLiteral("xmllint did not run");
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return {};
    return QString::fromUtf8(xmllint.readAllStandardError());
}

// Empty when no schema folder is named (or it lacks "<datenart>.xsd") or the file is valid.
inline QString schemagueltig(const QString &datei, const QString &datenart)
{
    const QString ordner = qEnvironmentVariable("ZELTO_ELSTER_SCHEMAS");
    const QString schema = ordner + u'/' + datenart + QStringLiteral(".xsd");
    if (ordner.isEmpty() || !QFileInfo::exists(schema))
        return {};
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, datei});
    if (!xmllint.waitForFinished(60000))
        return QStringLiteral("xmllint did not run");
    return xmllint.exitCode() == 0 ? QString() : QString::fromUtf8(xmllint.readAllStandardError());
}

// Empty when the file equals the reference (its "@VERSION@" the program's version).
inline QString wieReferenz(const QString &datei, const QString &referenz)
{
    const QByteArray version = datamodule::versionstext().toUtf8();
    const QByteArray ist = dateiinhalt(datei);
    const QString pfad = referenzpfad(referenz);
    if (qEnvironmentVariableIntValue("ZELTO_UPDATE_REFERENCES") == 1) {
        QFile out(pfad);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(QByteArray(ist)
                          .replace(QByteArray(">ZELTOv" + version + "<"), ">ZELTOv@VERSION@<")
                          .replace(QByteArray("<ProduktVersion>" + version + "<"),
                                   "<ProduktVersion>@VERSION@<")) < 0)
            return QStringLiteral("cannot write ") + pfad;
        return {};
    }
    QFile in(pfad);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("missing reference ") + pfad +
               QStringLiteral(" (write it with ZELTO_UPDATE_REFERENCES=1 and read its diff)");
    const QByteArray soll = in.readAll().replace("@VERSION@", version);
    if (soll == ist)
        return {};
    return QStringLiteral("differs from ") + pfad + QStringLiteral(":\n--- expected\n") +
           QString::fromUtf8(soll) + QStringLiteral("--- actual\n") + QString::fromUtf8(ist);
}

// All three checks of a written document.
inline void dokumentPruefen(const QString &datei, const QString &referenz, const QString &datenart)
{
    EXPECT_EQ(wohlgeformt(datei), QString());
    EXPECT_EQ(wieReferenz(datei, referenz), QString());
    EXPECT_EQ(schemagueltig(datei, datenart), QString());
}

} // namespace zelto::elster::testing
