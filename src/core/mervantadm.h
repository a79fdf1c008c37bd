#pragma once
#include "platform/database.h"
#include "platform/dataset.h"

#include <QObject>

// The key with which a per-customer, per-document, per-operator … query is
// opened when nothing is selected: no stored key equals it, so the query
// shows its columns and no rows.
inline const QString kSentinel = QStringLiteral("XXXYYYZZZ");

// The data module: the one connection and every named dataset of the
// program, for the whole run. Each dataset is a child of the module whose
// objectName is its name, all closed at creation. Windows own none; the one
// that shows a dataset prepares it (close, set parameters, open).
class TmervantaDMForm : public QObject {
    Q_OBJECT
public:
    explicit TmervantaDMForm(QObject* parent = nullptr);
    ~TmervantaDMForm() override;

    // Opens the existing database file of the program's folder with the
    // configured password; DbError when it is missing or will not open.
    void connectDatabase();
    // The same with a connection that start-up has already opened and
    // proven on that file, taken over (the key is then not derived again);
    // a closed one is opened as above.
    void connectDatabase(Database& opened);
    // Closes every dataset, then the connection; harmless when not connected.
    void disconnectDatabase();

    Database mainADOC;

    // Core and shared
    Dataset* ADOQ_change;
    Dataset* ADODS_list;
    Dataset* ADODS_gzqx;
    Dataset* ADODS_gzry;
    Dataset* ADOQ_czqx;
    Dataset* ADOQ_findgzqx;
    Dataset* ADODS_khly;
    Dataset* ADODS_khlx;
    Dataset* ADODS_hylb;
    Dataset* ADODS_khjd;
    Dataset* ADODS_gsbm;
    Dataset* ADODS_zwlx;
    Dataset* ADODS_khjb;
    Dataset* ADODS_sjlx;
    Dataset* ADODS_spxh;
    Dataset* ADODS_spdw;
    Dataset* ADODS_ygxx;
    Dataset* ADOQ_ygbhxx;
    Dataset* ADOQ_ygxmxx;
    Dataset* ADODS_xzywy;
    Dataset* ADODS_yhxx;
    Dataset* ADODS_jfsp;
    Dataset* ADODS_spjf;
    Dataset* ADODS_jrtx;
    Dataset* ADOQ_jrgz;

    // Customer records and contact work
    Dataset* ADODS_khxx;
    Dataset* ADOQ_khbhxx;
    Dataset* ADOQ_khxsxx;
    Dataset* ADOQ_khlxrjd;
    Dataset* ADODS_khxxfl;
    Dataset* ADOQ_khxsqd1;
    Dataset* ADOQ_khxsqd2;
    Dataset* ADODS_khcx;
    Dataset* ADODS_khcx1;
    Dataset* ADOQ_khlxfkmain;
    Dataset* ADOQ_khsjxx;
    Dataset* ADOQ_khlxr;
    Dataset* ADOQ_khxsxxmain;
    Dataset* ADOQ_khtxmain;
    Dataset* ADOQ_khhtmain;
    Dataset* ADOQ_khwhfy;
    Dataset* ADOQ_khdhsp;
    Dataset* ADOQ_khsj;
    Dataset* ADOQ_khlxrxx;
    Dataset* ADOQ_khlxfk;
    Dataset* ADOQ_khlxfkrq;
    Dataset* ADOQ_khxsmxxx;
    Dataset* ADOQ_khgj;
    Dataset* ADODS_tmpxsd;
    Dataset* ADOQ_khxsmx1;

    // Reminders and customer care
    Dataset* ADODS_khtx;
    Dataset* ADODS_khtx1;
    Dataset* ADODS_tmpkhtx;
    Dataset* ADOQ_khht;
    Dataset* ADOQ_lskh;
    Dataset* ADODS_tdkh;
    Dataset* ADODS_khgzrc;
    Dataset* ADOQ_khjd;
    Dataset* ADOQ_zjxsjl;

    // Products, sales and payments
    Dataset* ADODS_spxx;
    Dataset* ADODS_splx;
    Dataset* ADODS_splxmaxid;
    Dataset* ADOQ_spbhxx;
    Dataset* ADOQ_spjth;
    Dataset* ADOQ_spjfxx;
    Dataset* ADODS_spqd;
    Dataset* ADODS_splb;
    Dataset* ADODS_tmpxzxsd;
    Dataset* ADOQ_khspxsjl;
    Dataset* ADOQ_xshklb;
    Dataset* ADOQ_xshkmx;
    Dataset* ADOQ_khqklb;
    Dataset* ADOQ_lssjxx;
    Dataset* ADOQ_spxsxxxx;
    Dataset* ADOQ_khxsmx;
    Dataset* ADODS_dshxsd;

    // Statistics and analysis
    Dataset* ADOQ_khtj;
    Dataset* ADOQ_khtjar;
    Dataset* ADOQ_khtjay;
    Dataset* ADOQ_khtjan;
    Dataset* ADOQ_khtjkhlx;
    Dataset* ADOQ_khtjkhly;
    Dataset* ADOQ_khtjhylb;
    Dataset* ADOQ_khtjxsph;
    Dataset* ADOQ_khtjqkph;
    Dataset* ADOQ_khtjxstjar;
    Dataset* ADOQ_khtjxstjay;
    Dataset* ADOQ_khtjxstjan;
    Dataset* ADOQ_khtjxsje;
    Dataset* ADOQ_khtjxssl;
    Dataset* ADOQ_khtjxstjhylb;
    Dataset* ADOQ_khtjxstjkhly;
    Dataset* ADOQ_khtjxstjcs;
    Dataset* ADOQ_spxshz;
    Dataset* ADOQ_spxshzmx;
    Dataset* ADOQ_spxsmx;
    Dataset* ADOQ_spxsdj;
    Dataset* ADODS_lrgxywy;
    Dataset* ADODS_lrgxkh;
    Dataset* ADODS_lrgxcp;
    Dataset* ADODS_lrgxbm;
    Dataset* ADOQ_gxywy;
    Dataset* ADOQ_gxkh;
    Dataset* ADOQ_gxcp;
    Dataset* ADOQ_gxbm;
    Dataset* ADOQ_spxscpfz;
    Dataset* ADOQ_spxsbmfz;
    Dataset* ADODS_ywyxstj;
    Dataset* ADOQ_ywyxstjmx;
    Dataset* ADODS_ywygztj;
    Dataset* ADOQ_ywygzkh;
    Dataset* ADOQ_ywygzhf;
    Dataset* ADOQ_ywygzrc;
    Dataset* ADODS_ywygzqk;
    Dataset* ADOQ_khxsxxrq;
    Dataset* ADODS_ywytctj;
    Dataset* ADOQ_ywytcmx1;
    Dataset* ADOQ_wwcxsd;
    Dataset* ADOQ_ywytcmx2;

    // Certificates and project records
    Dataset* ADODS_gwzs;
    Dataset* ADOQ_gcxx;
};

// The one instance, created at start-up before any window.
extern TmervantaDMForm* mervantaDMForm;
