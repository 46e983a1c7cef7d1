#include "SpinEdits.h"

#include <cmath>

#include "DecimalText.h"

void StepSpinEdit(ui::Dialog& page, std::span<const SpinEdit> edits, int spinId, int delta,
                  SpinStep step) {
    if (delta != -1 && delta != 1) return;
    for (const SpinEdit& edit : edits) {
        if (edit.spinId != spinId) continue;
        // A typed number beyond a double reads as an infinity; its step is still defined where
        // the step has a limit on that side (10 up from +inf on a sensitivity, 0 down from
        // -inf on a voltage), and otherwise leaves the text as typed rather than show "inf".
        const double next = step(ReadDecimal(page.GetDlgItemText(edit.editId)), delta);
        if (std::isfinite(next)) page.SetDlgItemText(edit.editId, FormatTwoDecimals(next));
        return;
    }
}
