// "ZELTO.INI", "DEZUDADIDOD.INI", "Trevo.INI": INI files with the semantics of the Windows
// profile functions behind Delphi's TIniFile.
//
// Representation: the file's lines exactly as read, one QString each. Lookups scan them, so
// whatever a lookup does not understand (comments starting with ";", lines without "=", text
// before the first section) is kept, as are the order of sections and keys and the spelling of
// every key. Sections and keys match without regard to case (umlauts included); the first of two
// equal sections or keys wins. A value is kept verbatim except for the blanks around it, which
// Windows trims on reading.
//
// Every write goes to disk at once: the changed lines are written to a temporary file that is
// synced and replaces the file by rename, so a crash leaves the old or the new file, never half of
// one. The sync costs milliseconds, so code that writes many keys in one go (the slot table) opens
// an IniFile::Batch, which collects the writes into one. When the file changes on disk (another
// IniFile object, another program) it is read again before the next operation.
//
// Encoding: written as UTF-8. A file that is not valid UTF-8 is read as Windows-1252 (files of the
// previous program generation) and becomes UTF-8 at its next write. A UTF-8 byte-order mark and
// the file's line ends ("\r\n" or "\n") are kept; a new file gets "\n".
#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace zelto::os {

class IniFile {
public:
    // The file need not exist; it is created by the first write (its folder is not).
    explicit IniFile(const QString &fileName);

    QString fileName() const { return fileName_; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue) const;
    // Decimal, with an optional sign; "$1F" and "0x1F" read as hexadecimal. Anything else, or a
    // number outside the 32-bit range, gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer other than 0 is true ("1"/"0" as written by writeBool); a value that is no
    // integer gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // The write functions return false (and the file stays as it was) when the file cannot be
    // written; lastError() then says why. A line break in a value would end the line, so each
    // becomes a blank.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);

    // Section names in file order, each once.
    QStringList readSections() const;
    // Key names of the section in file order, as spelled in the file.
    QStringList readSection(const QString &section) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    // Removes the section with all its lines (comments inside it included).
    bool eraseSection(const QString &section);
    bool deleteKey(const QString &section, const QString &key);

    QString lastError() const { return lastError_; }

    // Collects the writes made through the file while it lives into one write to disk. Reads see
    // the pending changes. Batches may nest; the outermost one writes.
    class Batch {
    public:
        explicit Batch(IniFile &ini);
        // Writes what is still pending; call commit() to learn whether that worked.
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        // Writes the pending changes now (nested: leaves it to the outermost batch). False, with
        // lastError() set, when the file cannot be written; the pending changes are then dropped
        // and the file is read again.
        bool commit();

    private:
        IniFile &ini_;
        bool open_ = true;
        bool written_ = false;
    };

private:
    struct Stamp {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp &) const = default;
    };
    void refresh() const;
    Stamp stampOnDisk() const;
    bool save(const QStringList &lines);
    bool writeToDisk(const QStringList &lines);
    bool endBatch();

    QString fileName_;
    mutable QStringList lines_;
    mutable Stamp stamp_;
    mutable bool crlf_ = false;
    mutable bool byteOrderMark_ = false;
    mutable bool unreadable_ = false; // exists but cannot be read: never overwritten
    mutable bool stale_ = false;      // memory differs from disk after a failed write: reload
    int batchDepth_ = 0;
    bool pending_ = false; // a batch holds changes not yet on disk
    QString lastError_;
};

} // namespace zelto::os
