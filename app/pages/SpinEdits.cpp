#include "SpinEdits.h"

#include <cmath>

#include "DecimalText.h"

void StepSpinEdit(ui::Dialog& page, std::span<const SpinEdit> edits, int spinId, int delta,
                  SpinStep step) {
    if (delta != -1 && delta != 1) return;
    for (const SpinEdit& edit : edits) {
        if (edit.spinId != spinId) continue;
        const double value = ReadDecimal(page.GetDlgItemText(edit.editId));
        if (!std::isfinite(value)) return;
        page.SetDlgItemText(edit.editId, FormatTwoDecimals(step(value, delta)));
        return;
    }
}
