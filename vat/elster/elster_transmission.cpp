#include "vat/elster/elster_transmission.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/xml_builder.h"
#include "platform/db/transaction.h"
#include "platform/os/program_folder.h"
#include "platform/ui/message_box.h"
#include "vat/elster/desktop_opener.h"
#include "vat/elster/eric_entry_points.h"
#include "vat/elster/filing_proofs.h"
#include "vat/elster/proxy_settings.h"
#include "vat/elster/signature_medium.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace zelto::elster {

void textAnfuegen(QStringList &zeilen, const QString &text)
{
    QString zeile;
    bool umbruchAmEnde = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        umbruchAmEnde = c == u'\r' || c == u'\n';
        if (!umbruchAmEnde) {
            zeile += c;
            continue;
        }
        zeilen << zeile;
        zeile.clear();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    if (!umbruchAmEnde)
        zeilen << zeile;
}

QString protokolldatei(const Sendeauftrag &auftrag)
{
    QString name = auftrag.datenart;
    if (auftrag.verwendung == Verwendung::Euer)
        name = u"EUER"_s;
    else if (auftrag.verwendung == Verwendung::Bilanz)
        name = u"Bilanz"_s;
    return os::programFolder() + u'/' + name + u".pdf"_s;
}

namespace {

const QString crlf = u"\r\n"_s;

// A return buffer of the library, released when it goes.
class Puffer {
public:
    Puffer() : handle_(EricRueckgabepufferErzeugen()) {}
    ~Puffer()
    {
        if (handle_)
            EricRueckgabepufferFreigeben(handle_);
    }
    Puffer(const Puffer &) = delete;
    Puffer &operator=(const Puffer &) = delete;

    EricRueckgabepufferHandle handle() const { return handle_; }
    QString inhalt() const { return QString::fromUtf8(EricRueckgabepufferInhalt(handle_)); }

private:
    EricRueckgabepufferHandle handle_;
};

// The open certificate, closed once when it goes.
struct Zertifikat {
    EricZertifikatHandle handle = 0;
    bool offen = false;
    ~Zertifikat()
    {
        if (offen)
            EricCloseHandleToCertificate(handle);
    }
};

QString fehlertext(int fehler)
{
    const Puffer puffer;
    EricHoleFehlerText(fehler, puffer.handle());
    return puffer.inhalt();
}

void fehlerMelden(QStringList &meldungen, const QString &ueberschrift, int fehler,
                  const QString &text)
{
    textAnfuegen(meldungen, ueberschrift + crlf + crlf + u"Fehlernummer: "_s +
                                QString::number(fehler) + crlf + crlf + text + crlf + crlf);
}

// The entry points a transmission calls, in the order it calls them.
constexpr EricEntryPoint benoetigt[] = {
    EricEntryPoint::EricEinstellungSetzen,
    EricEntryPoint::EricGetHandleToCertificate,
    EricEntryPoint::EricRueckgabepufferErzeugen,
    EricEntryPoint::EricHoleFehlerText,
    EricEntryPoint::EricRueckgabepufferInhalt,
    EricEntryPoint::EricRueckgabepufferFreigeben,
    EricEntryPoint::EricGetPublicKey,
    EricEntryPoint::EricBearbeiteVorgang,
    EricEntryPoint::EricCloseHandleToCertificate,
};

// The first entry point the library lacks, reported as the loader reports it.
bool allesGebunden(QStringList &meldungen)
{
    for (const EricEntryPoint e : benoetigt) {
        if (!isBound(e)) {
            meldungen << u"Konnte "_s +
                             QString::fromLatin1(ericEntryPoints()[std::size_t(e)].name) +
                             u" nicht finden"_s;
            return false;
        }
    }
    return true;
}

// The document as sent: the lines joined without separator (VAT and cash-basis uses), or each
// followed by CR LF (balance sheet). None when the file cannot be read.
std::optional<QString> dokumentLesen(const Sendeauftrag &auftrag)
{
    QFile datei(auftrag.xmldatei);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text;
    while (!datei.atEnd()) {
        text += QString::fromUtf8(datei.readLine()).remove(u'\r').remove(u'\n');
        if (auftrag.verwendung == Verwendung::Bilanz)
            text += crlf;
    }
    return text;
}

// The stored entries offered, the confirmed ones stored as the user chose; the certificate or
// driver file, empty when cancelled.
std::optional<Signaturmedium> signaturErfragen(datamodule::TD_C1 &c1)
{
    Signaturmedium vorgabe;
    c1.SignaturdatenHolen(vorgabe.dateiname, vorgabe.devicetype, vorgabe.devicesubtype,
                          vorgabe.passwort, vorgabe.angabenSpeichern, vorgabe.pinSpeichern);
    SignaturAbfrage *abfrage = signaturAbfrage();
    const std::optional<Signaturmedium> medium =
        abfrage ? abfrage->signaturmedium(vorgabe) : std::nullopt;
    if (!medium)
        return std::nullopt;
    if (medium->angabenSpeichern)
        c1.SignaturdatenSpeichern(medium->dateiname, medium->devicetype, medium->devicesubtype,
                                  medium->passwort, medium->pinSpeichern, true);
    else
        c1.SignaturdatenSpeichern(QString(), softtoken, 0, QString(), false, false);
    return medium;
}

void keinZertifikat(Verwendung verwendung, bool abgebrochen, QStringList &meldungen)
{
    const QString fehlt = u"Die angegebene Datei existiert nicht."_s;
    switch (verwendung) {
    case Verwendung::Umsatzsteuer:
        ui::showError(u"Benutzerabbruch."_s);
        break;
    case Verwendung::Euer:
        ui::showError(fehlt);
        break;
    case Verwendung::Bilanz:
        // A cancelled dialog is no missing file.
        meldungen << (abgebrochen ? u"Übermittlung abgebrochen."_s : fehlt);
        break;
    }
}

// The proofs of a real filing: the protocol, and for the balance sheet the balance sheet printed
// as PDF; the PDF's bytes, empty when there is none.
QByteArray nachweiseSpeichern(datamodule::TD_C1 &c1, const Sendeauftrag &auftrag,
                              const QStringList &protokoll)
{
    const QByteArray text = protokoll.join(crlf).toUtf8();
    if (auftrag.verwendung != Verwendung::Bilanz) {
        nachweisAnhaengen(c1, nachweisUmsatzsteuer, auftrag.nachweisname + u".txt"_s,
                          belegProtokoll, text);
        return {};
    }
    // The balance sheet is printed before the proofs are stored, so that it shows the filing
    // status of the document sent; it is printed into a folder of the user's own, which goes
    // with its file once the bytes are read.
    QByteArray pdf;
    const QTemporaryDir ordner(QDir::tempPath() + u"/zelto-bilanz-XXXXXX"_s);
    const QString druckdatei =
        ordner.filePath(QFileInfo(protokolldatei(auftrag)).fileName() + u'i');
    if (ordner.isValid() && auftrag.bilanzDrucken && auftrag.bilanzDrucken(druckdatei)) {
        QFile gedruckt(druckdatei);
        if (gedruckt.open(QIODevice::ReadOnly))
            pdf = gedruckt.readAll();
    }
    db::Transaction transaktion(c1.books());
    nachweisAnhaengen(c1, nachweisBilanz, auftrag.nachweisname + u".txt"_s, belegProtokoll, text);
    if (!pdf.isEmpty())
        nachweisAnhaengen(c1, nachweisBilanz, auftrag.nachweisname + u".pdf"_s, belegVisualisierung,
                          pdf);
    transaktion.commit();
    return pdf;
}

void antwortenZeigen(QStringList &protokoll, const QString &eric, const QString &server)
{
    textAnfuegen(protokoll, crlf + u"Antwort von Eric:"_s + crlf + crlf + eric);
    textAnfuegen(protokoll, crlf + u"Antwort von ElStEr:"_s + crlf + crlf + server);
}

} // namespace

// Steps:
//   1. the document read (a balance sheet filed in earnest loses its test markers); every entry
//      point bound;
//   2. the proxy settings handed to the library;
//   3. the signature medium asked for, and stored as the user chose;
//   4. no certificate file: nothing sent;
//   5. the certificate opened;
//   6. its public key read;
//   7. the document shown in the protocol;
//   8. the document processed: sent and printed;
//   9. failure: the error and both answers as received;
//  10. success: the answers and the transfer ticket; the proofs of a real filing;
//  11. the PDF protocol opened;
//  12. buffers and handle released (by their guards); a failure's number ends the protocol.
Sendeergebnis elstersenden(datamodule::TD_C1 &c1, const Sendeauftrag &auftrag,
                           QStringList &protokoll, QStringList &meldungen)
{
    const Verwendung verwendung = auftrag.verwendung;
    // Step 1:
    protokoll.clear();
    std::optional<QString> dokument = dokumentLesen(auftrag);
    if (!dokument) {
        if (verwendung == Verwendung::Umsatzsteuer)
            textAnfuegen(protokoll, crlf + u"  "_s + auftrag.xmldatei);
        else
            ui::showError(u"Die Datei \"%1\" kann nicht gelesen werden."_s.arg(auftrag.xmldatei));
        return {};
    }
    if (verwendung == Verwendung::Bilanz && auftrag.echt)
        dokument = routines::RemoveTestMarkers(*dokument, u"Testmerker"_s);
    if (!allesGebunden(meldungen))
        return {};
    // Step 2:
    ericproxysetzen(c1);
    // Step 3:
    const std::optional<Signaturmedium> medium = signaturErfragen(c1);
    // Step 4:
    if (!medium || !QFileInfo(medium->dateiname).isFile()) {
        keinZertifikat(verwendung, !medium, meldungen);
        return {};
    }
    // Step 5:
    Zertifikat zertifikat;
    std::uint32_t pinUnterstuetzung = 0;
    const QByteArray pfad = medium->dateiname.toUtf8();
    if (const int fehler =
            EricGetHandleToCertificate(&zertifikat.handle, &pinUnterstuetzung, pfad.constData())) {
        fehlerMelden(meldungen, u"Fehler beim Auslesen des Zertifikats"_s, fehler,
                     fehlertext(fehler));
        return {};
    }
    zertifikat.offen = true;
    // Step 6:
    const Puffer ericAntwort;
    const QByteArray pin = medium->passwort.toUtf8();
    EricVerschluesselungsParameter verschluesselung;
    verschluesselung.zertifikatHandle = zertifikat.handle;
    verschluesselung.pin = (pinUnterstuetzung & 7) != 0 ? pin.constData() : nullptr;
    if (const int fehler = EricGetPublicKey(&verschluesselung, ericAntwort.handle())) {
        fehlerMelden(meldungen, u"Fehler beim Auslesen des Zertifikats (Public Key)"_s, fehler,
                     fehlertext(fehler));
        return {};
    }
    // Step 7:
    textAnfuegen(protokoll, u"Zu versendende XML:"_s + crlf + crlf + *dokument + u"\n\r"_s);
    // Step 8:
    const QString pdfDatei = protokolldatei(auftrag);
    const QByteArray pdfName = pdfDatei.toUtf8();
    EricDruckParameter druck;
    druck.pdfName = pdfName.constData();
    const Puffer serverAntwort;
    const QByteArray daten = dokument->toUtf8();
    const QByteArray datenart = auftrag.datenart.toUtf8();
    // The protocol holds tax data: the library writes it into a file only the user may read.
    QFile::remove(pdfDatei);
    {
        QFile leer(pdfDatei);
        if (leer.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            leer.close();
    }
    const int fehler = EricBearbeiteVorgang(daten.constData(), datenart.constData(), sendeflags,
                                            &druck, &verschluesselung, nullptr,
                                            ericAntwort.handle(), serverAntwort.handle());
    const QString eric = ericAntwort.inhalt();
    const QString server = serverAntwort.inhalt();
    if (QFileInfo(pdfDatei).size() == 0)
        QFile::remove(pdfDatei);
    // Step 9:
    if (fehler != 0) {
        fehlerMelden(meldungen, u"Fehler beim Verarbeiten"_s, fehler, fehlertext(fehler));
        if (verwendung == Verwendung::Bilanz)
            textAnfuegen(protokoll, crlf + crlf + routines::BreakAfterEndTags(eric));
        else
            antwortenZeigen(protokoll, eric, server);
        // Step 12:
        textAnfuegen(protokoll, crlf + crlf + u"Fehlernummer: "_s + QString::number(fehler));
        return {};
    }
    // Step 10:
    Sendeergebnis ergebnis{true, std::nullopt};
    if (verwendung == Verwendung::Bilanz) {
        antwortenZeigen(protokoll, eric, routines::BreakAfterEndTags(server));
        meldungen << (auftrag.echt ? u"Die E-Bilanz wurde erfolgreich versendet"_s
                                   : u"Die Testsendung war erfolgreich"_s);
    } else {
        antwortenZeigen(protokoll, eric, server);
        ergebnis.transferTicket =
            routines::GetElement(server, u"TransferTicket"_s, routines::ElementPart::Text);
    }
    const QByteArray bilanzPdf =
        auftrag.echt ? nachweiseSpeichern(c1, auftrag, protokoll) : QByteArray();
    // Step 11:
    if ((sendeflags & 32) != 0) {
        if (!bilanzPdf.isEmpty()) {
            QFile ueber(pdfDatei);
            if (ueber.open(QIODevice::WriteOnly))
                ueber.write(bilanzPdf);
        }
        QString oeffnenFehler;
        if (QFileInfo::exists(pdfDatei) && !desktopOeffner().oeffnen(pdfDatei, oeffnenFehler))
            meldungen << oeffnenFehler;
    }
    return ergebnis;
}

} // namespace zelto::elster
