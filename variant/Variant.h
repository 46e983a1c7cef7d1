#pragma once
// A small tagged value carrying parameter values between the application and the MAVLink bridge.
// The record is laid out like the 16-byte OLE VARIANT (type code, three reserved words, 8-byte
// value area) and uses its type codes; arrays use the SAFEARRAY descriptor layout. Nothing here
// depends on OLE: the record, the descriptor and the string allocator are our own.

#include <cstddef>
#include <cstdint>

/// Type codes, as in OLE Automation.
enum VARENUM : std::uint16_t {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_I1 = 16,
    VT_UI4 = 19,
    VT_ARRAY = 0x2000,
};

/// A reference-counted automation object. A value of type VT_DISPATCH owns one reference.
struct IDispatch {
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    ~IDispatch() = default;
};

struct tagVARIANT;
using VARIANT = tagVARIANT;

/// One-dimensional array descriptor in SAFEARRAY layout.
struct SAFEARRAY {
    std::uint16_t cDims;       ///< always 1
    std::uint16_t fFeatures;   ///< 0x892 for an array of VARIANT records
    std::uint32_t cbElements;  ///< 16
    std::uint32_t cLocks;      ///< 0
    void* pvData;              ///< element storage
    std::uint32_t cElements;   ///< element count
    std::int32_t lLbound;      ///< lower bound
};

/// The 16-byte tagged record.
struct tagVARIANT {
    std::uint16_t vt;
    std::uint16_t wReserved1;
    std::uint16_t wReserved2;
    std::uint16_t wReserved3;
    union {
        std::int8_t cVal;
        std::int16_t iVal;
        std::int32_t lVal;
        std::uint32_t ulVal;
        float fltVal;
        std::int16_t boolVal;
        wchar_t* bstrVal;
        IDispatch* pdispVal;
        VARIANT* pvarVal;
        SAFEARRAY* parray;
        std::uint64_t raw;
    };
};
static_assert(sizeof(VARIANT) == 16 && offsetof(VARIANT, raw) == 8);

/// Allocates a copy of a NUL-terminated wide string with the allocator that CVariant frees with.
/// Returns null for a null argument.
wchar_t* SysAllocString(const wchar_t* text);
/// Frees a string from SysAllocString; null is allowed.
void SysFreeString(wchar_t* text);

/// The tagged value. Copies are deep: a copied string or array belongs to the copy alone, and a
/// copied automation object gets a reference of its own, so no two values ever free one thing.
/// A VT_VARIANT value is a plain reference to a record it does not own; copying it copies the
/// reference. Not thread-safe; a value is used by one thread at a time.
class CVariant : private tagVARIANT {
public:
    CVariant();                               ///< VT_EMPTY
    explicit CVariant(int value);             ///< VT_I4
    explicit CVariant(float value);           ///< VT_R4
    explicit CVariant(wchar_t* text);         ///< VT_BSTR adopting text (from SysAllocString)
    explicit CVariant(IDispatch* object);     ///< VT_DISPATCH taking over the caller's reference
    explicit CVariant(bool value);            ///< VT_BOOL holding 1 or 0
    explicit CVariant(VARIANT* referenced);   ///< VT_VARIANT: refers to a record it does not own
    CVariant(int lowerBound, int count);      ///< VT_ARRAY|VT_VARIANT of count empty elements
    CVariant(const CVariant& other);
    CVariant(CVariant&& other) noexcept;
    CVariant& operator=(const CVariant& other);
    CVariant& operator=(CVariant&& other) noexcept;
    ~CVariant();

    // Every query and setter first selects the record it acts on: a VT_VARIANT value acts on the
    // referenced record; an array acts on element (index - lower bound) when that is in range,
    // else on no record; any other value acts on itself. The index is unused for non-arrays.
    int IsArray(int index) const;   ///< VT_ARRAY if the record has the array flag, else 0
    int IsString(int index) const;  ///< 1 for VT_BSTR
    int IsInt(int index) const;     ///< 1 for VT_I2, VT_I4, VT_I1
    int IsBool(int index) const;    ///< 1 for VT_BOOL
    VARIANT* ElementAt(int index);  ///< the selected record, or null
    /// The string of a VT_BSTR record, else a shared empty string; never null. Owned by the value.
    const wchar_t* ToString(int index) const;
    int ToInt(int index) const;        ///< VT_I2 sign-extended, VT_I4, VT_I1 zero-extended; else 0
    int ToBool(int index) const;       ///< VT_BOOL sign-extended; else 0
    unsigned ToUInt(int index) const;  ///< VT_UI4; else 0
    char ToChar(int index) const;      ///< VT_I1; else 0
    float ToFloat(int index) const;    ///< VT_R4; else 0.0

    // Setters change the selected record's type and value and release what it held; with no
    // selected record they do nothing.
    void Set(const wchar_t* text, int index);  ///< VT_BSTR with a new copy of text
    void Set(int value, int index);            ///< VT_I4
    void Set(bool value, int index);           ///< VT_BOOL

    /// The wrapped record.
    VARIANT* operator&() { return this; }
    const VARIANT* operator&() const { return this; }

    /// The type code of the value itself (not of a selected element).
    std::uint16_t Type() const { return vt; }

private:
    const VARIANT* Select(int index) const;
    VARIANT* Select(int index);
};
static_assert(sizeof(CVariant) == 16);
