#include "app/loginjobs.h"

#include "care/lostrule.h"
#include "care/mrtx.h"
#include "care/reminderrules.h"
#include "core/mervantadm.h"
#include "platform/dialogs.h"

QList<std::function<void(const LoginSettings&)>> LoginJobs() {
    return {
        [](const LoginSettings& s) {
            if (s.lostSwitch) ApplyLostCustomerRule(mervantaDMForm, s.lostDays, s.today);
        },
        [](const LoginSettings& s) {
            if (s.dailySwitch && RebuildTodayReminders(mervantaDMForm, s.today) && mrtxForm) {
                mrtxForm->Prepare();
                dialogs::showModal(mrtxForm);
            }
        },
    };
}
