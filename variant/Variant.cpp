/*
 * Implements a tagged value that manages its strings, arrays and object references by hand.
 * ClearRecord and CopyRecord carry the ownership rules: destruction, assignment and the setters
 * release through the first, copying goes through the second, and both recurse into nested arrays.
 * A new type that owns something needs a case in each. The accessors use Select to turn an index
 * into one record or null, then check its type code; a mismatch gives zero or an empty string, not
 * a conversion.
 */
#include "Variant.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <new>
#include <utility>

namespace {

// 0x2000 | 12 = 0x200C. ClearRecord and CopyRecord match this exact code, while Select and IsArray
// test the VT_ARRAY flag alone.
constexpr std::uint16_t kArrayOfVariants = VT_ARRAY | VT_VARIANT;
constexpr std::uint16_t kArrayFeatures = 0x892;  // FADF_VARIANT | FADF_HAVEVARTYPE | FADF_FIXEDSIZE...

const wchar_t kEmptyString[] = L"";

// Declared ahead because FreeArray clears its elements and ClearRecord in turn frees nested
// arrays.
void ClearRecord(VARIANT& record);
void CopyRecord(VARIANT& target, const VARIANT& source);

// Makes two allocations, descriptor and elements, which FreeArray releases together. A count of 0
// still gives a valid descriptor, with no index in range.
SAFEARRAY* NewArray(std::int32_t lowerBound, std::uint32_t count) {
    auto* elements = new VARIANT[count]();  // zero-filled, so every element is VT_EMPTY
    auto* descriptor = new SAFEARRAY{};
    descriptor->cDims = 1;
    descriptor->fFeatures = kArrayFeatures;
    descriptor->cbElements = sizeof(VARIANT);
    descriptor->cLocks = 0;
    descriptor->pvData = elements;
    descriptor->cElements = count;
    descriptor->lLbound = lowerBound;
    return descriptor;
}

void FreeArray(SAFEARRAY* descriptor) {
    if (descriptor == nullptr) return;
    auto* elements = static_cast<VARIANT*>(descriptor->pvData);
    // VARIANT has no destructor, so delete[] alone would leak what the elements own.
    for (std::uint32_t i = 0; i < descriptor->cElements; ++i) ClearRecord(elements[i]);
    delete[] elements;
    delete descriptor;
}

// Releases what the record owns and leaves it VT_EMPTY.
void ClearRecord(VARIANT& record) {
    switch (record.vt) {
    case VT_BSTR:
        SysFreeString(record.bstrVal);
        break;
    case VT_DISPATCH:
        if (record.pdispVal != nullptr) record.pdispVal->Release();
        break;
    case kArrayOfVariants:
        FreeArray(record.parray);
        break;
    default:
        // Plain numbers and VT_VARIANT references own nothing.
        break;
    }
    // This also resets vt, so clearing the same record again frees nothing.
    std::memset(&record, 0, sizeof record);
}

// Makes target (assumed empty) an independent copy of source.
void CopyRecord(VARIANT& target, const VARIANT& source) {
    // Carries over the type, plain numbers and VT_VARIANT references; the cases below then give
    // target its own string, object reference or array. A null array stays null.
    std::memcpy(&target, &source, sizeof target);
    switch (source.vt) {
    case VT_BSTR:
        target.bstrVal = SysAllocString(source.bstrVal);
        break;
    case VT_DISPATCH:
        if (source.pdispVal != nullptr) source.pdispVal->AddRef();
        break;
    case kArrayOfVariants:
        if (source.parray != nullptr) {
            const SAFEARRAY& from = *source.parray;
            target.parray = NewArray(from.lLbound, from.cElements);
            const auto* src = static_cast<const VARIANT*>(from.pvData);
            auto* dst = static_cast<VARIANT*>(target.parray->pvData);
            // The new elements are VT_EMPTY, as CopyRecord requires of its target.
            for (std::uint32_t i = 0; i < from.cElements; ++i) CopyRecord(dst[i], src[i]);
        }
        break;
    default:
        break;
    }
}

// Follows a VT_VARIANT record once more, as the Is… queries do.
const VARIANT* Followed(const VARIANT* record) {
    // Takes one step only, and pvarVal may be null, so callers check the result.
    if (record != nullptr && record->vt == VT_VARIANT) return record->pvarVal;
    return record;
}

}  // namespace

wchar_t* SysAllocString(const wchar_t* text) {
    if (text == nullptr) return nullptr;
    const std::size_t length = std::wcslen(text);
    // One extra place for the NUL. Unlike an OLE BSTR, no length is stored ahead of the text.
    auto* copy = new wchar_t[length + 1];
    std::wmemcpy(copy, text, length + 1);
    return copy;
}

// Pairs with the new[] in SysAllocString; a string from another allocator must not come here.
void SysFreeString(wchar_t* text) { delete[] text; }

CVariant::CVariant() : tagVARIANT{} {}

CVariant::CVariant(int value) : tagVARIANT{} {
    vt = VT_I4;
    lVal = value;
}

CVariant::CVariant(float value) : tagVARIANT{} {
    vt = VT_R4;
    fltVal = value;
}

CVariant::CVariant(wchar_t* text) : tagVARIANT{} {
    vt = VT_BSTR;
    bstrVal = text;
}

CVariant::CVariant(IDispatch* object) : tagVARIANT{} {
    vt = VT_DISPATCH;
    pdispVal = object;
}

CVariant::CVariant(bool value) : tagVARIANT{} {
    vt = VT_BOOL;
    // True is stored as 1, not as OLE's VARIANT_TRUE, which is -1.
    boolVal = value ? 1 : 0;
}

// The overloaded operator& yields a VARIANT*, so CVariant(&value) on a non-const value lands here
// and makes a reference, not a copy. The record must outlive that reference.
CVariant::CVariant(VARIANT* referenced) : tagVARIANT{} {
    vt = VT_VARIANT;
    pvarVal = referenced;
}

CVariant::CVariant(int lowerBound, int count) : tagVARIANT{} {
    vt = kArrayOfVariants;
    // A negative count is treated as 0 rather than wrapping to a huge unsigned size.
    parray = NewArray(lowerBound, count > 0 ? static_cast<std::uint32_t>(count) : 0u);
}

CVariant::CVariant(const CVariant& other) : tagVARIANT{} { CopyRecord(*this, other); }

CVariant::CVariant(CVariant&& other) noexcept : tagVARIANT{} {
    std::memcpy(static_cast<VARIANT*>(this), static_cast<const VARIANT*>(&other), sizeof(VARIANT));
    // Leaves other VT_EMPTY; otherwise both destructors would free the same string or array.
    std::memset(static_cast<VARIANT*>(&other), 0, sizeof(VARIANT));
}

CVariant& CVariant::operator=(const CVariant& other) {
    // std::addressof is needed because the class overloads operator& to return the wrapped record.
    if (this != std::addressof(other)) {
        CVariant copy(other);  // copy first: other may live inside what this value owns
        *this = std::move(copy);
    }
    return *this;
}

CVariant& CVariant::operator=(CVariant&& other) noexcept {
    if (this != std::addressof(other)) {
        ClearRecord(*this);
        std::memcpy(static_cast<VARIANT*>(this), static_cast<const VARIANT*>(&other),
                    sizeof(VARIANT));
        std::memset(static_cast<VARIANT*>(&other), 0, sizeof(VARIANT));
    }
    return *this;
}

CVariant::~CVariant() { ClearRecord(*this); }

const VARIANT* CVariant::Select(int index) const {
    // The index is not applied to the target: a reference to an array selects the array record
    // itself, not one of its elements.
    if (vt == VT_VARIANT) return pvarVal;
    if ((vt & VT_ARRAY) != 0) {
        if (parray == nullptr) return nullptr;
        // Widened to 64 bits so that the subtraction cannot overflow. With lower bound 1 and 3
        // elements, index 3 gives offset 2, the last one, and index 0 gives -1, which is refused.
        const std::int64_t offset = static_cast<std::int64_t>(index) - parray->lLbound;
        if (offset < 0 || offset >= static_cast<std::int64_t>(parray->cElements)) return nullptr;
        return static_cast<const VARIANT*>(parray->pvData) + offset;
    }
    return this;
}

VARIANT* CVariant::Select(int index) {
    return const_cast<VARIANT*>(std::as_const(*this).Select(index));
}

int CVariant::IsArray(int index) const {
    // For an array value this tests the selected element, so an array of integers answers 0.
    const VARIANT* record = Followed(Select(index));
    return record != nullptr && (record->vt & VT_ARRAY) != 0 ? VT_ARRAY : 0;
}

int CVariant::IsString(int index) const {
    const VARIANT* record = Followed(Select(index));
    return record != nullptr && record->vt == VT_BSTR ? 1 : 0;
}

int CVariant::IsInt(int index) const {
    const VARIANT* record = Followed(Select(index));
    if (record == nullptr) return 0;
    return record->vt == VT_I2 || record->vt == VT_I4 || record->vt == VT_I1 ? 1 : 0;
}

int CVariant::IsBool(int index) const {
    const VARIANT* record = Followed(Select(index));
    return record != nullptr && record->vt == VT_BOOL ? 1 : 0;
}

VARIANT* CVariant::ElementAt(int index) { return Select(index); }

const wchar_t* CVariant::ToString(int index) const {
    // Selects without Followed: for an array element that refers to a string, IsString answers 1
    // but this returns the empty string. The pointer holds until the record is changed or
    // destroyed.
    const VARIANT* record = Select(index);
    if (record != nullptr && record->vt == VT_BSTR && record->bstrVal != nullptr)
        return record->bstrVal;
    return kEmptyString;
}

int CVariant::ToInt(int index) const {
    const VARIANT* record = Select(index);
    if (record == nullptr) return 0;
    switch (record->vt) {
    case VT_I2: return record->iVal;
    case VT_I4: return record->lVal;
    // A stored -1 reads as 255 here.
    case VT_I1: return static_cast<std::uint8_t>(record->cVal);
    default: return 0;
    }
}

int CVariant::ToBool(int index) const {
    const VARIANT* record = Select(index);
    return record != nullptr && record->vt == VT_BOOL ? record->boolVal : 0;
}

unsigned CVariant::ToUInt(int index) const {
    const VARIANT* record = Select(index);
    // Signed types are not accepted: a VT_I4 record reads as 0 here, just as a VT_UI4 record does
    // in ToInt.
    return record != nullptr && record->vt == VT_UI4 ? record->ulVal : 0u;
}

char CVariant::ToChar(int index) const {
    const VARIANT* record = Select(index);
    return record != nullptr && record->vt == VT_I1 ? static_cast<char>(record->cVal) : '\0';
}

float CVariant::ToFloat(int index) const {
    const VARIANT* record = Select(index);
    return record != nullptr && record->vt == VT_R4 ? record->fltVal : 0.0f;
}

void CVariant::Set(const wchar_t* text, int index) {
    VARIANT* record = Select(index);
    if (record == nullptr) return;
    // Copied before the record is cleared, since text may point into the very string about to be
    // freed.
    wchar_t* copy = SysAllocString(text != nullptr ? text : kEmptyString);
    ClearRecord(*record);
    record->vt = VT_BSTR;
    record->bstrVal = copy;
}

void CVariant::Set(int value, int index) {
    VARIANT* record = Select(index);
    if (record == nullptr) return;
    // Besides releasing the old content, this zeroes all 8 value bytes, of which lVal fills only
    // 4.
    ClearRecord(*record);
    record->vt = VT_I4;
    record->lVal = value;
}

void CVariant::Set(bool value, int index) {
    VARIANT* record = Select(index);
    if (record == nullptr) return;
    ClearRecord(*record);
    record->vt = VT_BOOL;
    record->boolVal = value ? 1 : 0;
}
