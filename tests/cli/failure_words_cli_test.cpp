// velx-cli tells every failure in the interface language it runs in: Polish with
// --language 0, German with --language 2.

#include "cli_support.h"

#include <QDir>
#include <QFile>

using velx::testing::runCli;

namespace {

// ASSERT_TRUE returns only from the function it is in, so a failed open stops this helper while
// the test goes on with the file missing.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(CliFailureWords, EachFailureIsToldInPolishAndGerman)
{
    velx::testing::CliWorkspace w;
    // a.vel is a fresh settings file from the new command, so each case that reads it fails only
    // for the reason the case names.
    ASSERT_EQ(runCli({"new", w.path("a.vel")}).exitCode, 0);
    // Folders stand where a texts file and a JSON output are expected, for the cases that must
    // refuse a folder.
    ASSERT_TRUE(QDir(w.path(".")).mkdir(QStringLiteral("folder.vej")));
    ASSERT_TRUE(QDir(w.path(".")).mkdir(QStringLiteral("out.json")));
    // The explicit length 16 keeps the NUL byte after the 15 text characters; a plain C string
    // would end just before it.
    write(w.path("nul.ini"), QByteArray("[VELX]\nJezyk=1\n\0", 16));
    write(w.path("codes.txt"), "1 2 3\n");
    // The ini's SourceTable points to a list of only three values, so the program warns that 512
    // are needed, falls back to its built-in table and still exits with 0.
    write(w.path("codes.ini"), "[Codes]\nSourceTable=" + QFile::encodeName(w.path("codes.txt")) + "\n");

    struct Case {
        const char* what;
        QStringList args;
        int exitCode;
        QString polish;
        QString german;
        // Set only where the text asked for is usage, which goes to stdout; every other text is
        // looked for on stderr.
        bool onStandardOutput = false; // a usage asked for with --help
    };
    // Exit code 3 marks a file that cannot be read or written, and 2 a wrong command line. Exit
    // code 0 marks a warning the command goes on after, or usage asked for with --help. A usage
    // shown after a mistake still exits with 2. Cases that pass --ini themselves keep runCli from
    // adding its own.
    const Case cases[] = {
        {"a missing file", {"export-json", w.path("missing.vel")}, 3,
         w.path("missing.vel") + ": nie można otworzyć", w.path("missing.vel") + ": kann nicht geöffnet werden"},
        {"a folder given as a texts file", {"export-texts", w.path("folder.vej")}, 3,
         w.path("folder.vej") + ": to folder, nie plik", w.path("folder.vej") + ": ist ein Ordner, keine Datei"},
        {"a velx.ini that is no text", {"--ini=" + w.path("nul.ini"), "export-json", w.path("a.vel")}, 0,
         w.path("nul.ini") + ": zawiera bajty NUL", w.path("nul.ini") + ": enthält NUL-Bytes"},
        {"a code source table of too few values", {"--ini=" + w.path("codes.ini"), "export-json", w.path("a.vel")}, 0,
         "Tablica źródłowa kodów: " + w.path("codes.txt") + ": znaleziono 3 wartości, potrzeba 512; używana jest "
                                                              "wbudowana tablica.",
         "Code-Quelltabelle: " + w.path("codes.txt") + ": 3 Werte gefunden, 512 nötig; die eingebaute Tabelle wird "
                                                        "verwendet."},
        {"an output that is a folder", {"export-json", w.path("a.vel"), w.path("out.json")}, 3,
         w.path("out.json") + ": to folder, nie plik; nie zostaje zastąpiony",
         w.path("out.json") + ": ist ein Ordner, keine Datei; er wird nicht ersetzt"},
        {"an output in a folder that is not there", {"export-json", w.path("a.vel"), w.path("no/such.json")}, 3,
         w.path("no/such.json") + ": nie można zapisać: ", w.path("no/such.json") + ": kann nicht geschrieben werden: "},
        // velx-cli's own messages.
        {"an unknown driver", {"--driver=serial", "info"}, 2,
         "Nieznany sterownik \"serial\" (użyj auto, d2xx lub libftdi).",
         "Unbekannter Treiber \"serial\" (auto, d2xx oder libftdi verwenden)."},
        {"an option without its value at the end", {"--ini"}, 2, "--ini wymaga nazwy pliku.",
         "--ini braucht einen Dateinamen."},
        {"an unknown command", {"frobnicate"}, 2, "Nieznane polecenie \"frobnicate\".", "Unbekannter Befehl \"frobnicate\"."},
        {"an unknown option", {"export-json", w.path("a.vel"), "--fast"}, 2, "Nieznana opcja \"--fast\".",
         "Unbekannte Option \"--fast\"."},
        {"a range out of bounds", {"import-codes", w.path("a.vel"), w.path("b.vel"), "--range", "0-9999"}, 2,
         "--range przyjmuje OD-DO", "--range nimmt VON-BIS"},
        {"an empty file name", {"export-json", ""}, 2, "Podano pustą nazwę pliku.",
         "Ein leerer Dateiname wurde angegeben."},
        {"a simulator option of a bad value", {"--simulator=rts=sideways", "info"}, 2,
         "Opcja symulatora \"rts\" ma nieprawidłową wartość \"sideways\".",
         "Die Simulator-Option \"rts\" hat einen ungültigen Wert \"sideways\"."},
        // The simulated unit's own files, told through the driver.
        {"a simulated unit whose state file is a folder", {"--simulator=state=" + w.path("folder.vej"), "info"}, 0,
         "Symulowana centrala: nie można odczytać pliku stanu " + w.path("folder.vej"),
         "Simulierte Zentrale: die Zustandsdatei " + w.path("folder.vej") + " kann nicht gelesen werden"},
        // Usage: the program's and a command's.
        {"the program's usage", {"--help"}, 0,
         "Polecenia:\n  info [--json]                      która centrala jest na kablu",
         "Befehle:\n  info [--json]                      welche Zentrale am Kabel ist", true},
        {"the options in the program's usage", {"--help"}, 0,
         "ten tekst\nOpcje symulatora (--simulator=KEY=VALUE,KEY=VALUE,...):",
         "dieser Text\nSimulator-Optionen (--simulator=KEY=VALUE,KEY=VALUE,...):", true},
        {"a command's usage asked for", {"export-texts", "--help"}, 0,
         "Użycie: velx-cli export-texts IN.vej [OUT.txt] [--language N]\n  plik tekstów jako wykaz .txt",
         "Aufruf: velx-cli export-texts IN.vej [OUT.txt] [--language N]\n  Textdatei als .txt-Liste", true},
        {"a command's usage after a mistake", {"import-texts-json", w.path("a.json")}, 2,
         "Użycie: velx-cli import-texts-json IN.json OUT.vej\n  JSON z powrotem do pliku tekstów",
         "Aufruf: velx-cli import-texts-json IN.json OUT.vej\n  JSON zurück in eine Textdatei"},
    };
    // Each case runs twice: once with --language 0 and the Polish words, once with --language 2
    // and the German ones. The language option comes before the case's own arguments.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [language, words] : {std::pair{"0", c.polish}, std::pair{"2", c.german}}) {
            const auto run = runCli(QStringList{"--language", language} + c.args);
            EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
            const QString& told = c.onStandardOutput ? run.out : run.err;
            // Only containment is checked, so the told text may carry more around it, such as
            // whatever follows the colon in the write failure.
            EXPECT_TRUE(told.contains(words)) << language << ": " << told.toStdString();
        }
    }
}
