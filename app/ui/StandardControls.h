#pragma once
// The platform's plain controls as the pages drive them: push buttons, trackbars, edits, group
// frames and pictures. The window platform implements each; a window's control table creates
// them (ControlTable.h).

#include "Control.h"

namespace ui {

/// A push button with a caption; its click goes to its window.
class PushButton : public Control {
protected:
    using Control::Control;
};

/// A horizontal trackbar. Positions outside the range stand at the nearer end.
class Trackbar : public Control {
public:
    /// Ticks every tenth of the range. The range starts as 0..100; a maximum below the minimum
    /// is taken as the minimum. Window thread only.
    void SetRange(int minimum, int maximum);
    /// Window thread only; drawn with everything else that changed, when the loop comes round.
    void SetPos(int position);
    int GetPos() const { return position_; }
    int GetRangeMin() const { return minimum_; }
    int GetRangeMax() const { return maximum_; }

protected:
    using Control::Control;
    /// The platform's native control, once made, takes the new range (and the position kept
    /// inside it) or the new position.
    virtual void NativeRange() = 0;
    virtual void NativePosition() = 0;
    /// The user moved the thumb of the native control to position.
    void MovedByUser(int position) { position_ = position; }

private:
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
};

/// A one-line edit field; a read-only one (ControlTable.h's ReadOnly) only displays.
class Edit : public Control {
public:
    virtual bool IsReadOnly() const = 0;

protected:
    using Control::Control;
};

/// A group box: a thin line around other controls, broken by its caption when it has one. It
/// fills nothing, so the window's background shows inside. Takes no clicks.
class Frame : public Control {
protected:
    using Control::Control;
};

/// One bitmap by resource id, drawn at its own size from the top left corner, or centred in the
/// control when the row asks for it (a bitmap larger than the control loses the same on each
/// side, the odd pixel on the right and bottom). Takes no clicks unless the row asks for them,
/// so a window can be dragged by its pictures.
class Picture : public Control {
public:
    /// Shows the bitmap of id; 0 or an unknown id shows nothing. Window thread only.
    void SetBitmap(unsigned id);
    unsigned GetBitmapId() const { return bitmapId_; }

protected:
    using Control::Control;
    /// The bitmap id changed: the platform draws it when the control is next painted.
    virtual void NativeBitmap() = 0;

private:
    unsigned bitmapId_ = 0;
};

}  // namespace ui
