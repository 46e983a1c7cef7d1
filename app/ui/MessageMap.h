#pragma once
// Handler tables of a window: one row per message id or control id, naming the member function
// that handles it, read like the catalogue of the window's messages and commands.
//
//     const ui::MessageMap<CAssistantDlg> CAssistantDlg::kMessages = {
//         {WM_FC_FWVERSION, &CAssistantDlg::OnFcFwVersion},
//         {WM_REQ_GOTO_FRAME, nullptr},  // accepted, nothing to do
//     };
//
// A row with a null handler is part of the window's vocabulary: the message is accepted and
// nothing happens. An id with no row is not routed at all.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace ui {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;

template <class Key, class Handler>
class HandlerTable {
public:
    struct Row {
        Key id;
        Handler handler;
    };

    HandlerTable(std::initializer_list<Row> rows) : rows_(rows) {}

    /// The row of id, or null.
    const Row* Find(Key id) const {
        for (const Row& row : rows_)
            if (row.id == id) return &row;
        return nullptr;
    }
    std::span<const Row> Rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

/// Window messages: SendMessage(id, wParam, lParam) runs handler(wParam, lParam).
template <class T>
using MessageMap = HandlerTable<unsigned, void (T::*)(WPARAM wParam, LPARAM lParam)>;

/// Clicks of the window's buttons and notifying statics, by control id.
template <class T>
using CommandMap = HandlerTable<int, void (T::*)()>;

/// Arrows of the window's spin buttons, by control id: delta is -1 for up and +1 for down.
template <class T>
using SpinMap = HandlerTable<int, void (T::*)(int spinId, int delta)>;

}  // namespace ui
