// Sealing remembered passwords and PINs so that no file holds them in clear.
//
// A value is sealed with libsodium's secretbox (XSalsa20-Poly1305) under a 32-byte key that
// belongs to the user: the file "secret.key" in $XDG_CONFIG_HOME/zeltov2 (default
// ~/.config/zeltov2), mode 0600 in a folder of mode 0700. The key is made on first use. It stands
// in for the per-user data protection of the original platform: another user, another machine or
// a lost key file cannot open what was sealed.
//
// Sealed form: "SB1:" followed by base64 of the 24-byte nonce and the ciphertext with its tag.
// Every seal takes a fresh random nonce, so one value sealed twice gives two different texts.
// `open` answers nothing for a text it cannot open (other key, damaged, not sealed at all): the
// caller treats such a value as not known and never as clear text.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelto::secrets {

class SecretBox {
public:
    // The key of the current user, read from the key file or made when there is none. No value
    // when the key file cannot be read or made, or has the wrong length; `error` then says why
    // (German).
    static std::optional<SecretBox> forCurrentUser(QString *error = nullptr);
    // The key file of the current user (it need not exist).
    static QString keyFilePath();

    // A box over a key of crypto_secretbox_KEYBYTES bytes (tests, and the key file reader).
    static std::optional<SecretBox> fromKey(const QByteArray &key);

    QString seal(const QString &clear) const;
    std::optional<QString> open(const QString &sealed) const;
    // Whether the text has the sealed form (whether or not this key opens it); a remembered
    // value without it was written in clear, by an older program.
    static bool isSealed(const QString &text);

private:
    explicit SecretBox(const QByteArray &key) : key_(key) {}
    QByteArray key_;
};

} // namespace zelto::secrets
