#pragma once
// The box of the system's serial ports, shown over the content area of the main window: one
// button a port (its device and description, as --list-ports prints them), a page of rows at a
// time, with Refresh to read the list again and Close. A click on a port's row chooses it; what
// choosing does is the main window's (it connects to the port and keeps it for the run).
//
// Threads: the window thread only.

#include <functional>
#include <string>
#include <vector>

#include "ControlTable.h"
#include "Dialog.h"

class CPortListDlg : public ui::Dialog {
public:
    static constexpr int kBackground = 1401;
    static constexpr int kTitle = 1402;
    static constexpr int kHint = 1403;
    static constexpr int kFirstRow = 1410;  ///< rows kFirstRow .. kFirstRow + kRows - 1
    static constexpr int kRows = 8;
    static constexpr int kRefreshButton = 1430;   ///< RefreshButton
    static constexpr int kPreviousButton = 1431;  ///< PreviousButton
    static constexpr int kNextButton = 1432;      ///< NextButton
    static constexpr int kCloseButton = 1433;     ///< CloseButton

    struct Port {
        std::string device;       ///< what opening it takes: "/dev/ttyUSB0", "COM7"
        std::string description;  ///< the system's name for it: "FTDI FT232R USB UART (ttyUSB0)"
    };
    /// Reads the system's ports now; called at every opening and by Refresh.
    using Lister = std::function<std::vector<Port>()>;
    /// Called with the device of the row the user clicked.
    using Chooser = std::function<void(const std::string& device)>;
    /// Called when the user closes the box.
    using Closer = std::function<void()>;

    CPortListDlg(ui::Dialog* parent, Lister lister, Chooser chooser, Closer closer);

    /// Reads the list again and shows its first page, the row of current (a device, may be
    /// empty) marked as the one in use.
    void Refresh(const std::string& current);
    /// The ports of the last reading, in the system's order.
    const std::vector<Port>& Ports() const { return ports_; }
    /// The control of the row that shows Ports()[index] on the page shown, or 0 when that port
    /// is on another page.
    int RowOf(std::size_t index) const;
    /// A row's caption: device, then the description when it says more than the device's name.
    static std::string RowText(const Port& port, bool current);

protected:
    void OnInitDialog() override;

private:
    static const ui::ControlRow kControls[];
    static const ui::CommandMap<CPortListDlg> kCommands;

    void ShowPage(std::size_t first);
    void OnRow(int id);
    void OnRow0() { OnRow(kFirstRow + 0); }
    void OnRow1() { OnRow(kFirstRow + 1); }
    void OnRow2() { OnRow(kFirstRow + 2); }
    void OnRow3() { OnRow(kFirstRow + 3); }
    void OnRow4() { OnRow(kFirstRow + 4); }
    void OnRow5() { OnRow(kFirstRow + 5); }
    void OnRow6() { OnRow(kFirstRow + 6); }
    void OnRow7() { OnRow(kFirstRow + 7); }
    void OnRefresh() { Refresh(current_); }
    void OnPrevious();
    void OnNext();
    void OnClose() { closer_(); }

    Lister lister_;
    Chooser chooser_;
    Closer closer_;
    std::vector<Port> ports_;
    std::string current_;
    std::size_t first_ = 0;  ///< index of the port on the first row
};
