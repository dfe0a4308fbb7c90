/*
 * Builds the XML frame around a payload and brings finished documents to disk. elsterRahmen
 * creates the header and an empty Nutzdaten element, to which a builder then adds its payload by
 * name. elsterdateiAblegen takes the finished text, has elsterdateiSchreiben write it and read it
 * back, and passes those lines on for display. Failures travel up as a text in fehler and are
 * shown to the user in elsterdateiAblegen alone.
 */
#include "vat/elster/elster_envelope.h"

#include "core/routines/xml_builder.h"
#include "platform/os/program_folder.h"
#include "platform/ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

QString ustvaNamespace(int jahr)
{
    return u"http://finkonsens.de/elster/elsteranmeldung/ustva/v"_s + QString::number(jahr);
}

void elementAnfuegen(QString &dokument, const QString &eltern, const QString &name,
                     const QString &text, const routines::XmlAttributes &attribute)
{
    // A refusal does not stop the build: the warning is logged and the caller carries on without
    // learning of it.
    QString fehler;
    if (!routines::AddElement(dokument, eltern, name, attribute, text, &fehler))
        qWarning("%s", qPrintable(fehler));
}

// The frame in document order; the recipient of the transfer header only for the documents
// that name one.
QString elsterRahmen(const Rahmenangaben &r)
{
    QString d;
    const auto add = [&d](const QString &eltern, const QString &name, const QString &text = {},
                          const routines::XmlAttributes &attribute = {}) {
        elementAnfuegen(d, eltern, name, text, attribute);
    };
    const routines::XmlAttributes version11{{u"version"_s, u"11"_s}};
    // The text is still empty here, so the root is added under the name "New" instead of an
    // existing parent.
    add(u"New"_s, u"Elster"_s, {}, {{u"xmlns"_s, QString::fromUtf16(elsterNamespace)}});
    add(u"Elster"_s, u"TransferHeader"_s, {}, version11);
    add(u"TransferHeader"_s, u"Verfahren"_s, r.verfahren);
    add(u"TransferHeader"_s, u"DatenArt"_s, r.datenart);
    add(u"TransferHeader"_s, u"Vorgang"_s, u"send-Auth"_s);
    add(u"TransferHeader"_s, u"Testmerker"_s, QString::fromUtf16(testmerker));
    if (!r.ziel.isEmpty()) {
        // Ziel has to be added while this is the sole Empfaenger. The data header gets an element
        // of the same name further down, and parents are found by name.
        add(u"TransferHeader"_s, u"Empfaenger"_s, {}, {{u"id"_s, u"L"_s}});
        add(u"Empfaenger"_s, u"Ziel"_s, r.ziel);
    }
    add(u"TransferHeader"_s, u"HerstellerID"_s, QString::fromUtf16(herstellerID));
    add(u"TransferHeader"_s, u"DatenLieferant"_s, r.datenLieferant);
    add(u"TransferHeader"_s, u"Datei"_s);
    add(u"Datei"_s, u"Verschluesselung"_s, u"CMSEncryptedData"_s);
    add(u"Datei"_s, u"Kompression"_s, u"GZIP"_s);
    add(u"TransferHeader"_s, u"VersionClient"_s, u"ZELTOv"_s + r.versionstext);
    add(u"Elster"_s, u"DatenTeil"_s);
    add(u"DatenTeil"_s, u"Nutzdatenblock"_s);
    add(u"Nutzdatenblock"_s, u"NutzdatenHeader"_s, {}, version11);
    add(u"NutzdatenHeader"_s, u"NutzdatenTicket"_s, r.nutzdatenTicket);
    add(u"NutzdatenHeader"_s, u"Empfaenger"_s, r.empfaenger, {{u"id"_s, r.empfaengerId}});
    add(u"NutzdatenHeader"_s, u"Hersteller"_s);
    add(u"Hersteller"_s, u"ProduktName"_s, u"ZELTO"_s);
    add(u"Hersteller"_s, u"ProduktVersion"_s, r.versionstext);
    add(u"Nutzdatenblock"_s, u"Nutzdaten"_s);
    // The declaration goes in front at the end, so the builder starts from an empty text.
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + d;
}

QString zeitraumcode(int code)
{
    // Pads but never shortens: 3 gives "03", 14 stays "14".
    return QString::number(code).rightJustified(2, u'0');
}

QString elsterdateiname(const QString &praefix, const QString &ticket)
{
    return os::programFolder() + u"/XMLs/"_s + praefix + ticket + u"T.XML"_s;
}

QStringList dokumentzeilen(const QString &dokument)
{
    // A run of CR and LF counts as one break, so CR LF yields no empty line between two elements.
    static const QRegularExpression umbruch(u"[\r\n]+"_s);
    return dokument.split(umbruch, Qt::SkipEmptyParts);
}

std::optional<QStringList> elsterdateiSchreiben(const QString &datei, const QString &dokument,
                                                QString &fehler)
{
    const QString ordner = QFileInfo(datei).absolutePath();
    // Writes go to a temporary file that takes the real name in commit; leaving the function
    // earlier discards it.
    QSaveFile out(datei);
    if (!QDir().mkpath(ordner) || !out.open(QIODevice::WriteOnly)) {
        fehler = u"Die Datei \"%1\" kann nicht angelegt werden: %2"_s.arg(datei, out.errorString());
        return std::nullopt;
    }
    const QStringList zeilen = dokumentzeilen(dokument);
    // The results of the single writes need no check: QSaveFile remembers a write error and commit
    // then fails.
    for (const QString &zeile : zeilen)
        out.write(zeile.toUtf8() + "\r\n");
    if (!out.commit()) {
        fehler =
            u"Die Datei \"%1\" kann nicht geschrieben werden: %2"_s.arg(datei, out.errorString());
        return std::nullopt;
    }
    // Reading back makes the returned lines those of the file on disk, not those held in memory.
    QFile in(datei);
    if (!in.open(QIODevice::ReadOnly)) {
        fehler = u"Die Datei \"%1\" kann nicht gelesen werden: %2"_s.arg(datei, in.errorString());
        // The file was already committed at this point, so it has to be removed by hand to keep
        // the rule that a failure leaves none.
        QFile::remove(datei);
        return std::nullopt;
    }
    QStringList gelesen;
    // readLine keeps the line end, so both of its characters are stripped.
    while (!in.atEnd())
        gelesen << QString::fromUtf8(in.readLine()).remove(u'\r').remove(u'\n');
    return gelesen;
}

QString elsterdateiAblegen(bool nurzeigen, const QString &datei, const QString &dokument,
                           QStringList &protokoll)
{
    // Cleared before writing, so a failure does not leave the lines of an earlier document on
    // display.
    protokoll.clear();
    QString fehler;
    const std::optional<QStringList> zeilen = elsterdateiSchreiben(datei, dokument, fehler);
    if (!zeilen) {
        ui::showError(fehler);
        return {};
    }
    protokoll = *zeilen;
    if (!nurzeigen)
        return datei;
    // Deleted only after its lines were read back. An earlier file of the same name was already
    // replaced by the write and is gone too.
    QFile::remove(datei);
    return {};
}

} // namespace zelto::elster
