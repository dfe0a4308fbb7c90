/*
 * Exercises SecretBox with real key files in a configuration folder below ZELTO_HOME. The fixture
 * points XDG_CONFIG_HOME there, which works because SecretBox reads the variable on each call and
 * keeps no path between calls. The tests cover creating and reusing the key, round trips, refused
 * input, and key files that are damaged or too widely readable.
 */
#include "platform/secrets/secret_box.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using zelto::secrets::SecretBox;

namespace {

class SecretBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        configHome_ = qEnvironmentVariable("ZELTO_HOME") + u"/config"_s;
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_).constData(), 1);
    }
    // Keeps later tests in the same process from using this folder.
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

    QString configHome_;
};

TEST_F(SecretBoxTest, KeyFileIsMadeOnceWithMode0600)
{
    const auto first = SecretBox::forCurrentUser();
    ASSERT_TRUE(first);
    EXPECT_EQ(SecretBox::keyFilePath(), configHome_ + u"/zeltov2/secret.key"_s);

    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(SecretBox::keyFilePath()).constData(), &info), 0);
    // st_mode also holds the file type, so the mask leaves just the permission bits to compare.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);

    // A second run of the program reads the same key and opens what the first sealed.
    const QString sealed = first->seal(u"Geheimnis"_s);
    const auto second = SecretBox::forCurrentUser();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->open(sealed), u"Geheimnis"_s);
}

TEST_F(SecretBoxTest, SealedValuesRoundTripAndNeverShowTheClearText)
{
    const auto box = SecretBox::forCurrentUser();
    ASSERT_TRUE(box);
    // The empty string is a case of its own: it must come back as a present but empty value, which
    // differs from the empty optional that open gives on failure.
    for (const QString &clear : {u""_s, u"a"_s, u"Kennwort mit Ümlaut € und ß"_s}) {
        SCOPED_TRACE(clear.toStdString());
        const QString sealed = box->seal(clear);
        EXPECT_TRUE(sealed.startsWith(u"SB1:"_s));
        if (clear.size() > 3) { // a short text may turn up in base64 by chance
            EXPECT_FALSE(sealed.contains(clear));
        }
        EXPECT_NE(sealed, box->seal(clear)); // a fresh nonce every time
        EXPECT_EQ(box->open(sealed), clear);
    }
}

TEST_F(SecretBoxTest, ValuesThatCannotBeOpenedGiveNothing)
{
    const auto box = SecretBox::forCurrentUser();
    // A fixed key of the right length stands for another user's key without touching the key file.
    const auto otherMachine = SecretBox::fromKey(QByteArray(32, '\x5a'));
    ASSERT_TRUE(box && otherMachine);
    const QString sealed = box->seal(u"Geheimnis"_s);
    // Flip one byte of the ciphertext itself: changing a base64 character can hit padding bits
    // that decode to the same bytes.
    QByteArray raw = QByteArray::fromBase64(sealed.mid(4).toLatin1());
    // The decoded box has 24 + 16 + 9 = 49 bytes and the ciphertext is the last 9, so index 47
    // lies inside it.
    raw[raw.size() - 2] = char(raw[raw.size() - 2] ^ 0x01);
    const QString tampered = u"SB1:"_s + QString::fromLatin1(raw.toBase64());

    // The cases stop at different checks in open: the first two at the tag, the clear text at the
    // prefix, "%%%" at the base64 decoding, and the last two at the minimum size, with 0 and 3
    // bytes against 40.
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"sealed under another key", otherMachine->seal(u"Geheimnis"_s)},
        {"tampered", tampered},
        {"clear text of an old file", u"Geheimnis"_s},
        {"prefix only", u"SB1:"_s},
        {"not base64", u"SB1:%%%"_s},
        {"too short", u"SB1:AAAA"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(box->open(c.text));
    }
    EXPECT_TRUE(SecretBox::isSealed(tampered));
    EXPECT_TRUE(SecretBox::isSealed(otherMachine->seal(u"x"_s)));
    EXPECT_FALSE(SecretBox::isSealed(u"Geheimnis"_s));
}

TEST_F(SecretBoxTest, DamagedKeyFileIsRefusedNotReplaced)
{
    // Makes a valid key file first, so that only its content is wrong afterwards.
    ASSERT_TRUE(SecretBox::forCurrentUser());
    QFile key(SecretBox::keyFilePath());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("short");
    // Closing flushes the buffered bytes, so forCurrentUser sees the 5-byte file.
    key.close();

    QString error;
    EXPECT_FALSE(SecretBox::forCurrentUser(&error));
    EXPECT_TRUE(error.contains(u"beschädigt"_s));
    // The size is still 5, so the damaged file was not overwritten with a new 32-byte key.
    EXPECT_EQ(QFileInfo(SecretBox::keyFilePath()).size(), 5);
}

TEST_F(SecretBoxTest, KeyReadableByOthersIsNarrowed)
{
    ASSERT_TRUE(SecretBox::forCurrentUser());
    const QByteArray path = QFile::encodeName(SecretBox::keyFilePath());
    ASSERT_EQ(chmod(path.constData(), 0644), 0);
    // This call finds the existing file, so the narrowing happens while reading and not on
    // creation.
    ASSERT_TRUE(SecretBox::forCurrentUser());
    struct stat info {};
    ASSERT_EQ(stat(path.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
