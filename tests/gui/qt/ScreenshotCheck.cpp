// Checks a capture of the real main window (taken from an X server) against what the window
// platform draws for the same state offscreen: the size, that the capture is a drawn window and
// not a blank or half-mapped one, that the fonts have every glyph of the status texts, and that
// the banner, the lamps and the link-state texts show what the window shows in that state.
// The window is drawn in the system's display language, as orvel-demo chooses its own.
// Usage: orvel_screenshot_check CAPTURE.png connected|disconnected [REFERENCE_OUT.png]
// Prints one line per check; exit status 0 when all pass, 1 when one fails, 2 on bad usage.

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "AssistantDlg.h"
#include "ColorStaticST.h"
#include "Font.h"
#include "Language.h"
#include "QtApplication.h"
#include "QtControl.h"
#include "QtFont.h"
#include "QtWindow.h"

namespace {

// Channels further apart than this count as different pixels. The X server shows what Qt drew,
// so the only differences expected are those of colour depth.
constexpr int kChannelTolerance = 24;
// A region matches when at least this share of the pixels it shows match.
constexpr double kRegionMatch = 0.97;
// Fewer distinct colours than this, or fewer pixels away from the commonest colour, and the
// capture is not a drawn main window (a blank, a plain fill or a window still mapping).
constexpr int kMinDistinctColours = 256;
constexpr double kMinShareOffBackground = 0.2;
// Text pixels: of the text's colour, at least this strong on the black strip.
constexpr double kMinTextCoverage = 0.55;
constexpr int kMinTextPixels = 12;

bool g_failed = false;

void Report(bool ok, const QString& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.toUtf8().constData());
    if (!ok) g_failed = true;
}

bool Close(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= kChannelTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= kChannelTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kChannelTolerance;
}

/// Of the pixels of rect that show something in either image (they differ from the region's
/// commonest colour there), the share that are close in both. Counting only those keeps a
/// changed caption or picture from hiding behind the plain background around it.
double MatchingShare(const QImage& a, const QImage& b, const QRect& rect) {
    std::unordered_map<QRgb, long> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) ++counts[b.pixel(x, y)];
    QRgb background = 0;
    long commonest = 0;
    for (const auto& [colour, count] : counts)
        if (count > commonest) background = colour, commonest = count;
    long shown = 0;
    long matching = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pa = a.pixel(x, y);
            const QRgb pb = b.pixel(x, y);
            if (Close(pa, background) && Close(pb, background)) continue;
            ++shown;
            if (Close(pa, pb)) ++matching;
        }
    }
    return shown == 0 ? 1.0 : static_cast<double>(matching) / shown;
}

/// Whether p is text of colour drawn at kMinTextCoverage or more on black: p is colour scaled
/// by the coverage, within the tolerance.
bool IsTextOf(QRgb p, ui::Color colour) {
    const double c[3] = {double(colour.Red()), double(colour.Green()),
                         double(colour.Blue())};
    const double v[3] = {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
    const double cc = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
    const double coverage = (v[0] * c[0] + v[1] * c[1] + v[2] * c[2]) / cc;
    if (coverage < kMinTextCoverage) return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(v[i] - coverage * c[i]) > kChannelTolerance) return false;
    return true;
}

template <class Predicate>
int CountPixels(const QImage& image, const QRect& rect, Predicate is) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (is(image.pixel(x, y))) ++count;
    return count;
}

int CountTextPixels(const QImage& image, const QRect& rect, ui::Color colour) {
    return CountPixels(image, rect, [colour](QRgb p) { return IsTextOf(p, colour); });
}

int CountNonBlack(const QImage& image, const QRect& rect) {
    return CountPixels(image, rect, [](QRgb p) { return !Close(p, qRgb(0, 0, 0)); });
}

void CheckDrawn(const QImage& capture) {
    std::unordered_map<QRgb, long> counts;
    for (int y = 0; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x) ++counts[capture.pixel(x, y) & 0xFFFFFF];
    long commonest = 0;
    for (const auto& [colour, count] : counts) commonest = std::max(commonest, count);
    const double off = 1.0 - static_cast<double>(commonest) / (capture.width() * capture.height());
    Report(static_cast<int>(counts.size()) >= kMinDistinctColours,
           QStringLiteral("%1 distinct colours (at least %2)").arg(counts.size()).arg(kMinDistinctColours));
    Report(off >= kMinShareOffBackground,
           QStringLiteral("%1 % of the pixels differ from the commonest colour (at least %2 %)")
               .arg(off * 100, 0, 'f', 1)
               .arg(kMinShareOffBackground * 100, 0, 'f', 0));
}

void CheckGlyphs(const QStringList& texts) {
    const QFont font = ui::DefaultFont();
    const QFontMetrics metrics(font);
    std::printf("info: the default font resolves to \"%s\"\n",
                QFontInfo(font).family().toUtf8().constData());
    for (const QString& text : texts) {
        QString missing;
        for (const char32_t ch : text.toUcs4())
            if (!metrics.inFontUcs4(ch)) missing += QString::fromUcs4(&ch, 1);
        Report(missing.isEmpty(), missing.isEmpty()
                                      ? QStringLiteral("the fonts have every glyph of \"%1\"").arg(text)
                                      : QStringLiteral("no glyph for \"%1\" of \"%2\"").arg(missing, text));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return 2;
    const std::string state = argv[2];
    if (state != "connected" && state != "disconnected") return 2;
    const bool connected = state == "connected";
    // The reference is drawn offscreen, whatever display the caller has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::ConfigureApplication(application);
    // In the language the demo chose by the same rule, from the same environment.
    texts::SetLanguage(texts::SystemLanguage());

    QImage capture;
    if (!capture.load(QString::fromLocal8Bit(argv[1]))) {
        Report(false, QStringLiteral("cannot read the capture %1").arg(argv[1]));
        return 1;
    }
    capture = capture.convertToFormat(QImage::Format_RGB32);

    // The same window in the same state, with no controller to find: the start-up attempt
    // fails and leaves the disconnected presentation, which is then switched as the state asks.
    CAssistantDlg reference(PortLister([] { return std::vector<SerialPortInfo>{}; }));
    reference.Create();
    QCoreApplication::sendPostedEvents(&reference.Native(), QEvent::MetaCall);  // the start-up attempt
    const ui::Color disconnectedColour = reference.m_stLinkState->GetTextColor();
    const QString disconnectedText =
        QString::fromStdString(reference.m_stLinkState->GetWindowText());
    reference.ShowConnectedState();
    const ui::Color connectedColour = reference.m_stLinkState->GetTextColor();
    const QString connectedText = QString::fromStdString(reference.m_stLinkState->GetWindowText());
    if (!connected) reference.ShowDisconnectedState();
    reference.Native().show();
    const QImage expected = reference.Native().grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (argc == 4) expected.save(QString::fromLocal8Bit(argv[3]));

    Report(capture.size() == QSize(850, 600) && capture.size() == expected.size(),
           QStringLiteral("capture is %1 x %2 (the window is 850 x 600)")
               .arg(capture.width())
               .arg(capture.height()));
    if (capture.size() != expected.size()) return 1;

    CheckDrawn(capture);
    CheckGlyphs({disconnectedText, connectedText, QString::fromStdString(reference.m_stLinkLabel->GetWindowText())});

    // What does not change while the controller streams: the banner with its buttons, the
    // Connect button (its picture follows the state) and the selected Overview button on their
    // own, the lamps and the link-state texts.
    const struct {
        int id;
        const char* what;
    } kStill[] = {{CAssistantDlg::kBannerPicture, "banner and its buttons"},
                  {CAssistantDlg::kConnectButton, "Connect button"},
                  {CAssistantDlg::kOverviewButton, "Overview button"},
                  {CAssistantDlg::kLinkLamp, "link lamp"},
                  {CAssistantDlg::kStatusLamp, "status lamp"},
                  {CAssistantDlg::kLinkStateLabel, "link-state text"},
                  {CAssistantDlg::kLinkCaption, "link label"}};
    for (const auto& region : kStill) {
        const QRect rect = ui::WidgetOf(reference.GetDlgItem(region.id))->geometry();
        const double share = MatchingShare(capture, expected, rect);
        Report(share >= kRegionMatch, QStringLiteral("%1 (%2): %3 % of what it shows as drawn offscreen")
                                          .arg(region.what)
                                          .arg(region.id)
                                          .arg(share * 100, 0, 'f', 1));
    }

    // The state text in the state's colour, and none in the other state's.
    const QRect stateRect = ui::WidgetOf(reference.m_stLinkState)->geometry();
    const ui::Color stateColour = connected ? connectedColour : disconnectedColour;
    const ui::Color otherColour = connected ? disconnectedColour : connectedColour;
    const int statePixels = CountTextPixels(capture, stateRect, stateColour);
    const int otherPixels = CountTextPixels(capture, stateRect, otherColour);
    Report(statePixels >= kMinTextPixels,
           QStringLiteral("link-state text \"%1\": %2 pixels of its colour (at least %3)")
               .arg(connected ? connectedText : disconnectedText)
               .arg(statePixels)
               .arg(kMinTextPixels));
    Report(otherPixels == 0,
           QStringLiteral("%1 pixels of the other state's colour in the link-state text").arg(otherPixels));

    // The firmware version arrives from the controller; until then, and without one, the
    // version text is empty.
    const QRect versionRect = ui::WidgetOf(reference.m_stFcVersion)->geometry();
    const int versionPixels = CountTextPixels(capture, versionRect, ui::kWhite);
    if (connected)
        Report(versionPixels >= kMinTextPixels,
               QStringLiteral("firmware version text: %1 white pixels (at least %2)")
                   .arg(versionPixels)
                   .arg(kMinTextPixels));
    else
        Report(CountNonBlack(capture, versionRect) == 0,
               QStringLiteral("firmware version text empty: %1 pixels not black")
                   .arg(CountNonBlack(capture, versionRect)));

    return g_failed ? 1 : 0;
}
