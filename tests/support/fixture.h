#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class TmervantaDMForm;

// A temporary program folder with a fresh database, a fixed clock and the
// data module connected to it, as start-up makes them. Answers every
// message box with OK unless a test installs its own hook. The destructor
// removes every dialog hook and logs the current operator out.
class AppFixture {
public:
    explicit AppFixture(const QDateTime& now = QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0)));
    ~AppFixture();

    static QString superPassword() { return QStringLiteral("Start#2026"); }
    QString folder() const { return m_dir.path(); }
    QString databasePath() const;

    void exec(const QString& sql, const QVariantMap& params = {});
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    // The first row a select returns, by column name (empty when none).
    QVariantMap record(const QString& sql, const QVariantMap& params = {});

    // Makes every 'write' ("insert", "update", "delete", "update of [列]")
    // on 'table' fail as a full disk would; with 'after' set, only once the
    // table holds that many rows. Lasts until stopFailing().
    void failWrites(const QString& write, const QString& table, int after = -1);
    void stopFailing();

    // Messages shown since the last call (text only), answered with OK.
    QStringList takeMessages();

    // Creates the windows as start-up does; the destructor deletes them.
    void createWindows();

    // Makes one of the program's windows into its global pointer; the
    // destructor deletes it and clears the pointer, the latest made first.
    template <class Window>
    Window* makeWindow(Window*& global) {
        global = new Window;
        m_made.prepend([&global] {
            delete global;
            global = nullptr;
        });
        return global;
    }

    TmervantaDMForm* dm = nullptr;

private:
    QTemporaryDir m_dir;
    QStringList m_messages;
    bool m_windows = false;
    QList<std::function<void()>> m_made;
};
