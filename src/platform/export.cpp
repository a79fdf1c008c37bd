/*
 * Chooses the columns to hand out, then walks the dataset's records once and writes each value as
 * a .csv field or an .xlsx cell. Both writers take their columns from exportedColumns and judge a
 * value through kindOf, so a field is treated as the same kind in either format. Each builds its
 * output away from the target path and moves it there at the end. A failure travels as a DbError
 * whose text names the path; exportDataset lets it through to its caller, while exportGrid turns
 * it into a message box.
 */
#include "platform/export.h"

#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVector>
#include <xlsxwriter.h>

namespace {

enum class Kind { Text, Number, Date, YesNo };

// index is the field's place in the dataset, not in the output. With three fields of which the
// second is skipped, the kept ones have index 0 and 2 but land in output columns 0 and 1, so
// values must be read through index.
struct Column {
    int index;
    QString name;
    QString type;
};

QVector<Column> exportedColumns(const Dataset* ds) {
    QVector<Column> cols;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const QString name = ds->fieldName(i);
        if (name.contains(QStringLiteral("密码"))) continue;  // never hand out passwords or their hashes
        cols.push_back({i, name, ds->fieldType(i)});
    }
    return cols;
}

// The declared field type decides first; the value's own type counts only when the declared one is
// none of those named here. A MONEY field holding text is therefore still a Number, and code
// handling numbers must cope with a failed conversion.
Kind kindOf(const QString& type, const QVariant& v) {
    if (type == QLatin1String("DATETIME")) return Kind::Date;
    if (type == QLatin1String("YESNO")) return Kind::YesNo;
    if (type == QLatin1String("MONEY") || type == QLatin1String("NUMBER")) return Kind::Number;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int: return Kind::Number;
    default: return Kind::Text;
    }
}

// Flags may arrive as text or as numbers. "True", "1" and "-1" all give yes; text that is no
// number converts to 0 and gives no.
bool yes(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.toDouble() != 0.0;
    }
    return v.toDouble() != 0.0;
}

QString numberText(const QVariant& v) {
    // Integers skip the conversion to double, which would lose digits above 2^53.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return QString::number(v.toLongLong());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? values::generalNumber(d) : v.toString();
}

// A spreadsheet opening the file would evaluate a cell that begins with one
// of these as a formula; a leading apostrophe makes it plain text there.
// Numbers such as "-5" are left as they are.
QString formulaSafe(const QString& s) {
    // At least one digit is required, so "-5" and "+.5" stay untouched, while "-" alone or "-1+2"
    // gets the apostrophe.
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (s.isEmpty() || !QStringLiteral("=+-@\t\r").contains(s.at(0))) return s;
    if (plainNumber.match(s).hasMatch()) return s;
    return QLatin1Char('\'') + s;
}

QString csvField(const QString& raw) {
    // The apostrophe goes on before the quoting, so that it ends up inside the quotes as part of
    // the value: =A1,B1 becomes "'=A1,B1".
    const QString s = formulaSafe(raw);
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n')) &&
        !s.contains(QLatin1Char('\r')))
        return s;
    QString q = s;
    // Inside a quoted field a quote is written twice, or it would end the field early: a"b becomes
    // "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The text form of a value. The .csv uses it for every kind, the workbook only for dates and plain
// text; a null gives an empty field.
QString cellText(const Column& c, const QVariant& v) {
    if (v.isNull()) return {};
    switch (kindOf(c.type, v)) {
    case Kind::Date: return values::displayDateTime(v.toString());
    case Kind::YesNo: return yes(v) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Number: return numberText(v);
    case Kind::Text: break;
    }
    return v.toString();
}

QString failure(const QString& path, const QString& why) {
    return QStringLiteral("导出文件失败：") + QDir::toNativeSeparators(path) + QStringLiteral("\n") + why;
}

void writeCsv(const Dataset* ds, const QVector<Column>& cols, const QString& path) {
    // QSaveFile collects the data in a temporary file and replaces the target on commit(); leaving
    // the function earlier keeps an existing file unchanged.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw DbError(failure(path, file.errorString()));
    QString out;
    // The byte order mark becomes the first three bytes once encoded; spreadsheets use it to
    // recognise UTF-8, without which Chinese text may be misread.
    out += QChar(0xFEFF);
    const auto endLine = [&out] { out += QLatin1String("\r\n"); };
    for (int k = 0; k < cols.size(); ++k) out += (k ? QStringLiteral(",") : QString()) + csvField(cols[k].name);
    endLine();
    for (int r = 0; r < ds->recordCount(); ++r) {
        for (int k = 0; k < cols.size(); ++k) {
            if (k) out += QLatin1Char(',');
            out += csvField(cellText(cols[k], ds->valueAt(r, cols[k].index)));
        }
        endLine();
    }
    // The result needs no test here: QSaveFile remembers a failed write and commit() then returns
    // false.
    file.write(out.toUtf8());
    if (!file.commit()) throw DbError(failure(path, file.errorString()));
}

void writeXlsx(const Dataset* ds, const QVector<Column>& cols, const QString& path) {
    // The workbook is written beside the target and put in its place only
    // when complete, so a failure leaves an existing file as it was.
    const QString part = path + QStringLiteral(".part");
    const QByteArray name = QFile::encodeName(part);
    lxw_workbook* book = workbook_new(name.constData());
    if (!book) throw DbError(failure(path, QStringLiteral("无法创建文件")));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);

    // The first error is kept and stops both loops, so the message names the cause and not a later
    // consequence. A row beyond the sheet's limit of 1,048,576, for instance, ends the export
    // here.
    lxw_error err = LXW_NO_ERROR;
    const auto check = [&err](lxw_error e) {
        if (e != LXW_NO_ERROR && err == LXW_NO_ERROR) err = e;
    };
    for (int k = 0; k < cols.size() && err == LXW_NO_ERROR; ++k)
        check(worksheet_write_string(sheet, 0, lxw_col_t(k), cols[k].name.toUtf8().constData(), bold));
    for (int r = 0; r < ds->recordCount() && err == LXW_NO_ERROR; ++r) {
        // Sheet row 0 holds the field names, so record 0 goes to row 1.
        const auto row = lxw_row_t(r + 1);
        for (int k = 0; k < cols.size() && err == LXW_NO_ERROR; ++k) {
            const QVariant v = ds->valueAt(r, cols[k].index);
            if (v.isNull()) continue;
            const auto col = lxw_col_t(k);
            switch (kindOf(cols[k].type, v)) {
            case Kind::Number: {
                bool ok = false;
                const double d = v.toDouble(&ok);
                // A value of a numeric field that does not convert is kept as text instead of
                // turning into 0.
                if (ok) check(worksheet_write_number(sheet, row, col, d, nullptr));
                else check(worksheet_write_string(sheet, row, col, v.toString().toUtf8().constData(), nullptr));
                break;
            }
            case Kind::YesNo: check(worksheet_write_boolean(sheet, row, col, yes(v) ? 1 : 0, nullptr)); break;
            case Kind::Date:
            case Kind::Text:
                // No apostrophe is needed as in the .csv: a cell written as a string is not
                // evaluated, even when it begins with "=".
                check(worksheet_write_string(sheet, row, col, cellText(cols[k], v).toUtf8().constData(), nullptr));
                break;
            }
        }
    }
    // The library puts the file together at this point, so a path that cannot be written shows up
    // as an error of the close. It must run after a failed cell too, to release the memory.
    const lxw_error closed = workbook_close(book);  // frees the workbook in every case
    if (err == LXW_NO_ERROR) err = closed;
    if (err != LXW_NO_ERROR) {
        QFile::remove(part);
        throw DbError(failure(path, QString::fromUtf8(lxw_strerror(err))));
    }
    // QFile::rename does not overwrite, so an existing target has to go first.
    QFile target(path);
    if (target.exists() && !target.remove()) {
        QFile::remove(part);
        throw DbError(failure(path, target.errorString()));
    }
    QFile done(part);
    if (!done.rename(path)) {
        const QString why = done.errorString();
        QFile::remove(part);
        throw DbError(failure(path, why));
    }
}

}  // namespace

void exportDataset(Dataset* ds, const QString& path) {
    if (!ds) throw DbError(failure(path, QStringLiteral("没有可导出的数据")));
    const QVector<Column> cols = exportedColumns(ds);
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        writeCsv(ds, cols, path);
    else
        writeXlsx(ds, cols, path);
}

bool exportGrid(QWidget* parent, Dataset* ds) {
    QString path = dialogs::getSaveFileName(parent, QStringLiteral("导出"), QString(),
                                            QStringLiteral("Excel 文件 (*.xlsx);;CSV 文件 (*.csv)"));
    if (path.isEmpty()) return false;
    const QString suffix = QFileInfo(path).suffix();
    // Compares the real suffix, so "report.2024" becomes "report.2024.xlsx" and "A.CSV" stays as
    // it is.
    if (suffix.compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0 &&
        suffix.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");
    try {
        exportDataset(ds, path);
    } catch (const DbError& e) {
        dialogs::error(e.message());
        return false;
    }
    dialogs::information(QStringLiteral("导出完成！"));
    return true;
}
