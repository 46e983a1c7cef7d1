#include "ChoiceButtons.h"

#include "ButtonST.h"
#include "Color.h"

void ClearChoice(ui::Dialog& page, std::span<const int> ids) { MarkChoice(page, ids, 0); }

void MarkChoice(ui::Dialog& page, std::span<const int> ids, int chosen) {
    for (const int id : ids) {
        auto* button = page.Item<CButtonST>(id);
        if (button == nullptr) continue;
        const ui::Color restBk = id == chosen ? ui::kBlack : ui::kPowderBlue;
        const ui::Color restText = id == chosen ? ui::kWhite : ui::kBlack;
        button->SetRestColors(restBk, restText, false);
        button->SetActiveColors(ui::kBlack, ui::kWhite, false);
        button->Repaint();
    }
}
