#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

struct sqlite3;

// What a proven copy must hold like the original: the rows of every table
// and every schema object (tables, indexes, triggers) with its text.
struct FileContent {
    QMap<QString, qlonglong> rows;
    QStringList schema;
    bool operator==(const FileContent&) const = default;
};

class Database;

// The rows of every table of the connection's file and its schema objects.
FileContent ContentOf(Database& db);

// Empty when the database 'schema' of the connection holds every table of
// the program; else why not ('shownName' names the file).
QString MissingProgramTables(sqlite3* h, const char* schema, const QString& shownName);

// Proves, in this process, a file this run made: it opens read-only with
// 'key', PRAGMA quick_check reads every page in use (the library
// authenticates each), and its tables, indexes and triggers are the shipped
// schema's. Counts the rows of every table into 'content' when given.
// Returns why the file is refused, or an empty text.
QString ProveDatabaseFile(const QString& path, const QString& shownName, const QString& key,
                          FileContent* content = nullptr);

// The proof of a file not made by this run (a restore's source, a backup
// copy), run by the helper program beside the executable, so that a file
// that makes the database engine crash, hang or run out of memory cannot
// end the program: any such end refuses the file. The helper proves as
// ProveDatabaseFile does and, on threads beside it, checks the code of
// every page of the file, free ones too, and refuses a page of zeros. The
// key goes to it through a pipe. Started at construction; the caller may
// work meanwhile.
class ProofApart {
public:
    ProofApart(const QString& path, const QString& shownName, const QByteArray& key);
    // Stops a helper still at work.
    ~ProofApart();
    ProofApart(const ProofApart&) = delete;
    ProofApart& operator=(const ProofApart&) = delete;

    // Waits for the verdict: why the file is refused, or an empty text.
    QString result();

    struct Run;

private:
    std::unique_ptr<Run> m_run;
};

// The helper program's path: "qelvo_proof" in the executable's folder.
QString ProofProgramPath();

// The helper program: proves the file named by its first argument (shown
// under its second) with the key read from its standard input, prints
// why it is refused and ends with 1, or ends with 0.
int RunProofProgram(int argc, char** argv);
