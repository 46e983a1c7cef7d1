#pragma once
// The tab strip of a menu page. Each tab selects one task page: the clicked tab is disabled (so a
// second click does nothing) and drawn selected, a white mark under it joins it to the white page
// below, and the page is shown in the menu's work area while every other task page is hidden.

#include <array>
#include <span>

#include "Dialog.h"

class IRequestSink;

/// One tab of a menu and what its click does.
struct MenuTab {
    int id;                   ///< the tab's bitmap button
    unsigned normalImage;     ///< 85 x 36
    unsigned selectedImage;   ///< 85 x 36
    int markX;                ///< pixels: where the selection mark moves when this tab is clicked
    std::array<int, 4> reset;  ///< tabs enabled again with their normal images; 0 ends the list
};

/// The selection mark under the selected tab, 85 x 10 pixels at y 35.
constexpr int kSelectionMarkId = 1090;
/// Where every task page is shown inside its menu, pixels.
constexpr ui::Rect kTaskPageArea{10, 45, 830, 390};

/// The click action of tab on menu. tabs holds every tab of the menu (for their images); pages
/// are the menu's task pages, of which shown is the tab's (null: none). Pages whose window was
/// not created are left alone. Window thread only.
void RunTabAction(ui::Dialog& menu, const MenuTab& tab, std::span<const MenuTab> tabs,
                  std::span<ui::Dialog* const> pages, ui::Dialog* shown);

/// Creates a task page of menu from its class, initialised and hidden at once, sending its
/// requests to requests; the menu owns it through Qt's parent chain. Window thread only.
template <class Page>
Page* CreateHiddenTaskPage(ui::Dialog* menu, IRequestSink* requests) {
    auto* page = new Page(menu, requests);
    page->Create();
    page->ShowWindow(false);
    return page;
}

/// The row of tabId in tabs, or null.
const MenuTab* FindMenuTab(std::span<const MenuTab> tabs, int tabId);
