/*
 * Sets up the program's global state around a temporary folder and takes it down again. The clock,
 * the program folder, the data module pointer and the dialog hooks are process-wide, so two
 * fixtures must not overlap. The SQL helpers all go through the data module's own connection and
 * see what the program sees.
 */
#include "support/fixture.h"

#include "core/dbsetup.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "app/startup.h"
#include "platform/dataset.h"
#include "platform/appsettings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "support/answers.h"

#include <QDir>

AppFixture::AppFixture(const QDateTime& now) {
    appclock::fix(now);
    installWindowConventions();
    appsettings::setProgramFolder(m_dir.path());
    createDatabase(databasePath(), appsettings::databasePassword(), superPassword());
    dm = new TmervantaDMForm;
    mervantaDMForm = dm;
    dm->connectDatabase();
    answerMessages(dialogs::Ok, &m_messages);
}

AppFixture::~AppFixture() {
    // Windows go first, while the data module still exists. m_made is filled from the front, so
    // the latest window is destroyed first.
    for (const auto& destroy : m_made) destroy();
    setCurrentOperator(QString());
    clearDialogHooks();
    if (m_windows) DestroyWindows();
    delete dm;
    if (mervantaDMForm == dm) mervantaDMForm = nullptr;
    appclock::release();
    appsettings::setProgramFolder(QString());
}

void AppFixture::createWindows() {
    CreateWindows();
    m_windows = true;
}

QString AppFixture::databasePath() const { return QDir(m_dir.path()).filePath(QStringLiteral("data/client.qxd")); }

void AppFixture::exec(const QString& sql, const QVariantMap& params) { dm->mainADOC.execParams(sql, params); }

void AppFixture::failWrites(const QString& write, const QString& table, int after) {
    // The count is taken before each write: with 'after' = 2, inserts into an empty table succeed
    // twice and the third fails.
    const QString when = after < 0 ? QString()
                                   : QStringLiteral("when (select count(*) from [%1]) >= %2 ").arg(table).arg(after);
    // A temp trigger belongs to this connection and is not stored in the database file. The fixed
    // name allows one injected failure at a time.
    exec(QStringLiteral("create temp trigger injected_failure before %1 on [%2] %3begin select raise(abort, '磁盘已满'); end")
             .arg(write, table, when));
}

void AppFixture::stopFailing() { exec(QStringLiteral("drop trigger temp.injected_failure")); }

QVariant AppFixture::scalar(const QString& sql, const QVariantMap& params) { return dm->mainADOC.scalar(sql, params); }

QVariantMap AppFixture::record(const QString& sql, const QVariantMap& params) {
    Dataset q(&dm->mainADOC, QStringLiteral("record"), sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.open();
    QVariantMap row;
    if (!q.isEmpty())
        for (int i = 0; i < q.fieldCount(); ++i) row.insert(q.fieldName(i), q.value(i));
    return row;
}

QStringList AppFixture::takeMessages() {
    QStringList m = m_messages;
    m_messages.clear();
    return m;
}
