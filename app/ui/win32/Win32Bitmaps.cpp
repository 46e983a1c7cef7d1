#include "Win32Bitmaps.h"

#include <wincodec.h>

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "ImageTable.h"

namespace ui::win32 {

namespace {

// The resource sets, by display scale; each set's resource ids are set * 1000 + image id.
constexpr double kSetScales[] = {1.0, 1.5, 2.0};

int SetFor(double scale) {
    for (int set = 0; set < 3; ++set)
        if (scale <= kSetScales[set] + 0.01) return set;
    return 2;
}

// Releases a COM interface at the end of a scope.
template <class T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr() {
        if (p != nullptr) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

IWICImagingFactory* Factory() {
    static IWICImagingFactory* factory = [] {
        // The window thread's apartment: RunApplication starts COM; a test program may not
        // have, and a second initialisation of the same kind is harmless.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IWICImagingFactory* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, reinterpret_cast<void**>(&made))))
            return static_cast<IWICImagingFactory*>(nullptr);
        return made;
    }();
    return factory;
}

// Decodes the PNG of resource id into a premultiplied 32-bit DIB section.
std::optional<Bitmap> Decode(unsigned resourceId, std::optional<COLORREF> transparent) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(resourceId), MAKEINTRESOURCEW(10));
    if (found == nullptr) return std::nullopt;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const DWORD size = SizeofResource(nullptr, found);
    auto* bytes = static_cast<BYTE*>(LockResource(loaded));
    IWICImagingFactory* factory = Factory();
    if (bytes == nullptr || size == 0 || factory == nullptr) return std::nullopt;

    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(bytes, size)) ||
        FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                                &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) ||
        FAILED(factory->CreateFormatConverter(&converter)) ||
        FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return std::nullopt;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0)
        return std::nullopt;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib == nullptr) return std::nullopt;
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        DeleteObject(dib);
        return std::nullopt;
    }
    // Keyed pixels become see-through; then every pixel is premultiplied, as AlphaBlend wants.
    auto* pixel = static_cast<BYTE*>(bits);
    for (UINT i = 0; i < width * height; ++i, pixel += 4) {
        if (transparent && pixel[3] == 255 && pixel[2] == GetRValue(*transparent) &&
            pixel[1] == GetGValue(*transparent) && pixel[0] == GetBValue(*transparent)) {
            std::memset(pixel, 0, 4);
            continue;
        }
        const unsigned alpha = pixel[3];
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<BYTE>((pixel[c] * alpha + 127) / 255);
    }
    return Bitmap{dib, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

SIZE DrawnSize(unsigned id, double scale) {
    const ImageResource* image = FindImageResource(id);
    if (image == nullptr) return {0, 0};
    return {static_cast<LONG>(std::lround(image->width * scale)),
            static_cast<LONG>(std::lround(image->height * scale))};
}

const Bitmap* LoadBitmap(unsigned id, double scale, std::optional<COLORREF> transparent) {
    const ImageResource* image = FindImageResource(id);
    if (image == nullptr) return nullptr;
    // The resource of this set in this run's language.
    const unsigned resource = ImageResourceNumber(*image, SetFor(scale));
    // Colour keys are 24-bit; one above them stands for "no key".
    const auto key = std::make_pair(resource, transparent.value_or(0x01000000ul));
    static std::map<std::pair<unsigned, COLORREF>, std::optional<Bitmap>> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Decode(resource, transparent)).first;
    return it->second ? &*it->second : nullptr;
}

void DrawBitmap(HDC dc, const Bitmap& bitmap, int x, int y, int width, int height) {
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap.handle);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, width, height, source, 0, 0, bitmap.width, bitmap.height, blend);
    SelectObject(source, previous);
    DeleteDC(source);
}

HICON LoadIcon(unsigned id, bool small) {
    const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace ui::win32
