// Helpers for the shell's tests: a program folder with its template archive, and a per-test key
// folder for the sealed passwords.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <gtest/gtest.h>

namespace zelto::shell::testsupport {

// The test's program folder ($ZELTO_HOME, fresh per test).
QString programFolder();

// Points XDG_CONFIG_HOME into the test's program folder, so the key file is the test's own.
void useTestConfigFolder();

// Writes a zip archive with the given entries (name, content).
bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries);

// "ZELTODATA.ZIP" in the program folder with two reference files.
bool writeTemplateArchive();

// Writes a file (making its folder); the content given.
bool writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);

// The bytes of a small, closed database file holding `text`: books as the copy back and the
// rescue check them (the same text gives the same bytes).
QByteArray smallBooks(const QByteArray &text);

// Base of the shell's test fixtures: every test gets its own key folder.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { useTestConfigFolder(); }
    void TearDown() override;
};

} // namespace zelto::shell::testsupport
