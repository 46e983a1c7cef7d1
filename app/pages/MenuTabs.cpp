/*
 * Switches a menu to a chosen tab: its button is disabled and given the selected picture, the
 * listed others go back to normal, the selection mark moves, and one page replaces the rest.
 * Controls that are not found and pages that are null or not yet created are skipped.
 */
#include "MenuTabs.h"

#include "BmpButtonEx.h"
#include "Color.h"

const MenuTab* FindMenuTab(std::span<const MenuTab> tabs, int tabId) {
    for (const MenuTab& tab : tabs)
        if (tab.id == tabId) return &tab;
    return nullptr;
}

void RunTabAction(ui::Dialog& menu, const MenuTab& tab, std::span<const MenuTab> tabs,
                  std::span<ui::Dialog* const> pages, ui::Dialog* shown) {
    if (auto* button = menu.Item<CBmpButtonEx>(tab.id)) {
        button->EnableWindow(false);
        button->LoadBmps(tab.selectedImage, 0, 0, 0, 0, ui::kMagenta);
    }
    for (int otherId : tab.reset) {
        // A 0 ends the list, so ids after it are not reached.
        if (otherId == 0) break;
        const MenuTab* other = FindMenuTab(tabs, otherId);
        auto* button = menu.Item<CBmpButtonEx>(otherId);
        if (other == nullptr || button == nullptr) continue;
        button->EnableWindow(true);
        button->LoadBmps(other->normalImage, 0, 0, 0, 0, ui::kMagenta);
    }
    menu.Invalidate();
    if (auto* mark = menu.Item<ui::Control>(kSelectionMarkId)) {
        ui::Rect place = mark->GetWindowRect();
        place.x = tab.markX;
        mark->MoveWindow(place);
    }
    if (shown != nullptr && shown->IsCreated()) {
        shown->MoveWindow(kTaskPageArea);
        shown->ShowWindow(true);
    }
    // A null shown matches no page here, so every created page in the list is hidden.
    for (ui::Dialog* page : pages)
        if (page != nullptr && page != shown && page->IsCreated()) page->ShowWindow(false);
}
