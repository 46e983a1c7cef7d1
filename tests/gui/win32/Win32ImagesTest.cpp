// The images as the program stores them (re-encoded PNG, the icon's sizes as PNG images) against
// the renderer's own files of the build: decoded by the Windows Imaging Component, as the window
// decodes them, every image at every display scale has the rendered pixels exactly, the colour
// under see-through pixels included, and so has the icon at each of its sizes as the system
// loads it. Run under Wine, whose drive Z: is the build host's root (RENDERED_IMAGES).

#include <gtest/gtest.h>

#include <windows.h>
#include <wincodec.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ImageIds.h"
#include "ImageTable.h"

namespace {

// Straight (not premultiplied) 32-bit BGRA, top-down.
struct Pixels {
    UINT width = 0;
    UINT height = 0;
    std::vector<BYTE> bgra;
};

template <class T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p != nullptr) p->Release();
    }
};

std::optional<Pixels> DecodePng(const BYTE* bytes, DWORD size) {
    Released<IWICImagingFactory> factory;
    Released<IWICStream> stream;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    Pixels pixels;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory.p))) ||
        FAILED(factory.p->CreateStream(&stream.p)) ||
        FAILED(stream.p->InitializeFromMemory(const_cast<BYTE*>(bytes), size)) ||
        FAILED(factory.p->CreateDecoderFromStream(stream.p, nullptr,
                                                  WICDecodeMetadataCacheOnDemand, &decoder.p)) ||
        FAILED(decoder.p->GetFrame(0, &frame.p)) ||
        FAILED(factory.p->CreateFormatConverter(&converter.p)) ||
        FAILED(converter.p->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA,
                                       WICBitmapDitherTypeNone, nullptr, 0.0,
                                       WICBitmapPaletteTypeCustom)) ||
        FAILED(converter.p->GetSize(&pixels.width, &pixels.height)))
        return std::nullopt;
    pixels.bgra.resize(std::size_t{pixels.width} * pixels.height * 4);
    if (FAILED(converter.p->CopyPixels(nullptr, pixels.width * 4,
                                       static_cast<UINT>(pixels.bgra.size()), pixels.bgra.data())))
        return std::nullopt;
    return pixels;
}

std::optional<Pixels> RenderedPixels(const std::string& name) {
    std::ifstream file(std::string(RENDERED_IMAGES) + "/" + name, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    if (bytes.empty()) return std::nullopt;
    return DecodePng(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
}

std::optional<Pixels> StoredPixels(unsigned resourceId) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10));
    if (found == nullptr) return std::nullopt;
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    if (bytes == nullptr) return std::nullopt;
    return DecodePng(bytes, SizeofResource(nullptr, found));
}

// The colour pixels of the program's icon as the system loads it at size x size.
std::optional<Pixels> IconPixels(int size) {
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                               MAKEINTRESOURCEW(img::kIcon), IMAGE_ICON, size,
                                               size, LR_DEFAULTCOLOR));
    if (icon == nullptr) return std::nullopt;
    ICONINFO info{};
    std::optional<Pixels> pixels;
    if (GetIconInfo(icon, &info) && info.hbmColor != nullptr) {
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(format.bmiHeader);
        format.bmiHeader.biWidth = size;
        format.bmiHeader.biHeight = -size;  // top-down
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        Pixels read{static_cast<UINT>(size), static_cast<UINT>(size),
                    std::vector<BYTE>(std::size_t(size) * size * 4)};
        HDC screen = GetDC(nullptr);
        if (GetDIBits(screen, info.hbmColor, 0, size, read.bgra.data(), &format,
                      DIB_RGB_COLORS) == size)
            pixels = std::move(read);
        ReleaseDC(nullptr, screen);
    }
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    return pixels;
}

// Where two decoded images first differ, or empty when they are the same.
std::string Difference(const Pixels& stored, const Pixels& rendered) {
    if (stored.width != rendered.width || stored.height != rendered.height)
        return "stored " + std::to_string(stored.width) + " x " + std::to_string(stored.height) +
               ", rendered " + std::to_string(rendered.width) + " x " +
               std::to_string(rendered.height);
    for (std::size_t i = 0; i < stored.bgra.size(); ++i)
        if (stored.bgra[i] != rendered.bgra[i])
            return "pixel " + std::to_string(i / 4 % stored.width) + "," +
                   std::to_string(i / 4 / stored.width) + " channel " + std::to_string(i % 4) +
                   ": stored " + std::to_string(stored.bgra[i]) + ", rendered " +
                   std::to_string(rendered.bgra[i]);
    return {};
}

// The renderer's file of an image in a language at a scale: "banner@100.png" when it is shared,
// "en/banner@100.png" when it has words.
std::string RenderedName(const ImageResource& image, texts::Language language, int percent) {
    std::string name = image.words == Words::Drawn
                           ? std::string(ImageLanguageFolder(language)) + "/"
                           : std::string();
    return name + image.name + "@" + std::to_string(percent) + ".png";
}

TEST(Win32Images, EveryImageAtEveryScaleInEveryLanguage_DecodesToTheRenderedPixels) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    constexpr int kPercents[] = {100, 150, 200};  // the sets 0, 1, 2
    for (texts::Language language : {texts::Language::Chinese, texts::Language::English}) {
        for (const ImageResource& image : ImageResources()) {
            for (int set = 0; set < 3; ++set) {
                const std::string file = RenderedName(image, language, kPercents[set]);
                SCOPED_TRACE(file);
                const std::optional<Pixels> rendered = RenderedPixels(file);
                ASSERT_TRUE(rendered) << "no rendered file in " << RENDERED_IMAGES;
                const unsigned resource = ImageResourceNumber(image, set, language);
                const std::optional<Pixels> stored = StoredPixels(resource);
                ASSERT_TRUE(stored) << "the program holds no decodable image of resource "
                                    << resource;
                EXPECT_EQ(Difference(*stored, *rendered), "");
            }
        }
    }
}

TEST(Win32Images, TheIconAtEachOfItsSizes_LoadsWithTheRenderedPixels) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::optional<Pixels> rendered = RenderedPixels("icon-" + std::to_string(size) +
                                                              ".png");
        ASSERT_TRUE(rendered);
        const std::optional<Pixels> loaded = IconPixels(size);
        ASSERT_TRUE(loaded) << "the system loads no icon of this size";
        EXPECT_EQ(Difference(*loaded, *rendered), "");
    }
}

}  // namespace
