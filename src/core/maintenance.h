#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class TmervantaDMForm;

// Backup, restore, compaction and clearing of the database, without any
// window. Each either completes or says why not; none leaves the program
// without a working database when the old one could still be used.
struct MaintenanceResult {
    bool ok = false;
    QString error;  // why it failed, for the error box (empty on success)
    // The connection was made anew, so every dataset of the data module was
    // closed and the views that show them must be opened again.
    bool renewed = false;
    explicit operator bool() const { return ok; }
};

// The folder the backup and restore windows start with: "backup" beside the program.
QString DefaultBackupFolder();

// Name of the backup file written into the chosen folder.
inline const QString kBackupFileName = QStringLiteral("client.qxb");

// Temporary file of a compaction, beside the database file.
QString CompactionTempPath();

// The tables emptied by clearing, in the order they are emptied.
const QStringList& ClearedTables();

// Copies the open database's bytes into 'folder'/client.qxb under a read
// transaction (no write can start meanwhile), so the copy is byte-identical;
// an older copy is replaced only once the new one is complete and proven
// in a process of its own (ProofApart: the password, PRAGMA quick_check,
// the shipped schema, every page's code).
// The connection and its datasets stay open. A missing folder is created
// when its parent exists.
MaintenanceResult BackupDatabase(TmervantaDMForm* dm, const QString& folder);

// Puts the file 'source' in place of the database file. Its size must be
// whole pages that the data folder's disk has room for; its copy beside the
// database must pass the proof in a process of its own (ProofApart: the
// password, the program's tables, PRAGMA quick_check, the shipped schema,
// every page's code); otherwise nothing is touched, nothing is left behind
// and the connection stays as it was. Once accepted, the old file is kept until the restored one is
// connected, and put back when that fails. On return the data module is
// connected whenever a usable database file is in place; 'renewed' tells
// whether its datasets were closed on the way.
MaintenanceResult RestoreDatabase(TmervantaDMForm* dm, const QString& source);

// Rewrites the database into CompactionTempPath() with the same password,
// proves the new file (opens, quick_check, the same tables, indexes and
// triggers with the same row counts), then puts it
// in place of the old one and reconnects. On any failure the old file stays
// in use and no temporary file is left behind; the connection is open
// again on return.
MaintenanceResult CompactDatabase(TmervantaDMForm* dm);

// Empties ClearedTables() through ADOQ_change as one transaction: on an error
// nothing is deleted.
MaintenanceResult ClearDatabase(TmervantaDMForm* dm);

// Brings the customer page back to "no customer" after the database was
// replaced or cleared: the main window's ClearHubCustomer when it exists;
// without windows the page's datasets alone (the pick list's set closed,
// the event-type filter dropped, the tab queries on the empty-view key).
void ClearHubAfterMaintenance(TmervantaDMForm* dm);

// Failure injection for tests: called with the name of a step ("reconnect");
// returning true makes that step fail. An empty function removes it.
using MaintenanceFailPoint = std::function<bool(const QString& step)>;
void setMaintenanceFailPoint(MaintenanceFailPoint point);
