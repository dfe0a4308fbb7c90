// The check of written SEPA files in the tests: `xmllint --schema` against the banks' schemas
// in testdata/sepa.
#pragma once

#include <QProcess>
#include <QString>

namespace zelto::payments::testing {

// Empty when xmllint accepts the file under the schema "<name>.xsd"; its complaint otherwise.
inline QString sepaSchemaFehler(const QString &datei, const QString &schema)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--noout"), QStringLiteral("--schema"),
                   QStringLiteral(ZELTO_SEPA_SCHEMAS "/") + schema + QStringLiteral(".xsd"),
                   datei});
    if (!xmllint.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return {};
    return QString::fromUtf8(xmllint.readAllStandardError());
}

} // namespace zelto::payments::testing
