// For window tests: the program folder's bank-code file replaced, for the fixture's lifetime, by
// one line for Commerzbank Köln (bank code 37040044, BIC COBADEFFXXX); the shipped file is put
// back afterwards.
#pragma once

#include "core/datamodule/bank_code_file.h"
#include "platform/os/program_folder.h"

#include <QByteArray>
#include <QFile>

namespace zelto::datamodule {

class CommerzbankKoelnBankCodeFile {
public:
    CommerzbankKoelnBankCodeFile()
        : datei_(os::programFolder() + u'/' + bankCodeFileName()),
          gesichert_(datei_.fileName() + QStringLiteral(".gesichert"))
    {
        QFile::remove(gesichert_);
        vorhanden_ = QFile::rename(datei_.fileName(), gesichert_);
        if (!datei_.open(QIODevice::WriteOnly))
            return;
        geschrieben_ = datei_.write(QByteArray("370400441") +
                                    QByteArray("Commerzbank").leftJustified(58, ' ') +
                                    QByteArray("50447K\xf6ln").leftJustified(40, ' ') +
                                    QByteArray("Commerzbank K\xf6ln").leftJustified(32, ' ') +
                                    QByteArray("COBADEFFXXX").leftJustified(29, ' ') + "\r\n") > 0;
        datei_.close();
    }
    ~CommerzbankKoelnBankCodeFile()
    {
        QFile::remove(datei_.fileName());
        if (vorhanden_)
            QFile::rename(gesichert_, datei_.fileName());
    }
    CommerzbankKoelnBankCodeFile(const CommerzbankKoelnBankCodeFile &) = delete;
    CommerzbankKoelnBankCodeFile &operator=(const CommerzbankKoelnBankCodeFile &) = delete;

    // Whether the line is in place.
    bool geschrieben() const { return geschrieben_; }

private:
    QFile datei_;
    QString gesichert_;
    bool vorhanden_ = false;
    bool geschrieben_ = false;
};

} // namespace zelto::datamodule
