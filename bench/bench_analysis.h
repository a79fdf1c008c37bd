#pragma once
#include <QString>
#include <memory>

class TmervantaDMForm;

// The statistics and analyses on a generated database, each printed with
// its ratio to the bare set-based SQL computing the same figures; 'order'
// follows each figure's name ("/dated" for documents written by date).
void RegisterAnalysisBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive,
                                const QString& order = QString());
