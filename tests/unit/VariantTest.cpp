#include <gtest/gtest.h>

#include <cwchar>

#include "Variant.h"

namespace {

TEST(Variant, RecordIsSixteenBytesWithTypeCodeFirst) {
    CVariant value(7);
    const VARIANT* record = &value;
    EXPECT_EQ(sizeof(CVariant), 16u);
    EXPECT_EQ(record->vt, VT_I4);
    EXPECT_EQ(static_cast<const void*>(record), static_cast<const void*>(&value));
    EXPECT_EQ(record->lVal, 7);
}

TEST(Variant, QueriesDoNotConvertBetweenTypes) {
    EXPECT_EQ(CVariant(3).ToFloat(0), 0.0f);
    EXPECT_EQ(CVariant(2.5f).ToInt(0), 0);
    EXPECT_EQ(CVariant(2.5f).ToFloat(7), 2.5f);  // the index is unused for a non-array value
    EXPECT_EQ(CVariant(true).ToBool(0), 1);
    EXPECT_EQ(CVariant(false).ToBool(0), 0);
    EXPECT_EQ(CVariant(true).ToInt(0), 0);
    EXPECT_EQ(CVariant().ToUInt(0), 0u);
}

// Each row: a record of one type, and what every query reports for it.
struct TypeRow {
    std::uint16_t vt;
    std::uint64_t raw;
    int isInt, isBool, isString;
    int toInt;
    unsigned toUInt;
    int toChar;
};

class VariantTypes : public ::testing::TestWithParam<TypeRow> {};

TEST_P(VariantTypes, QueriesFollowTheTypeCode) {
    const TypeRow row = GetParam();
    CVariant value;
    VARIANT* record = value.ElementAt(0);
    record->vt = row.vt;
    record->raw = row.raw;
    EXPECT_EQ(value.IsInt(0), row.isInt);
    EXPECT_EQ(value.IsBool(0), row.isBool);
    EXPECT_EQ(value.IsString(0), row.isString);
    EXPECT_EQ(value.IsArray(0), 0);
    EXPECT_EQ(value.ToInt(0), row.toInt);
    EXPECT_EQ(value.ToUInt(0), row.toUInt);
    EXPECT_EQ(value.ToChar(0), static_cast<char>(row.toChar));
    record->vt = VT_EMPTY;  // nothing owned
}

INSTANTIATE_TEST_SUITE_P(
    AllNumericTypes, VariantTypes,
    ::testing::Values(TypeRow{VT_I2, 0xFFFE, 1, 0, 0, -2, 0, 0},          // sign-extended
                      TypeRow{VT_I4, 0xFFFFFFFF, 1, 0, 0, -1, 0, 0},
                      TypeRow{VT_I1, 0xFF, 1, 0, 0, 255, 0, -1},          // zero-extended by ToInt
                      TypeRow{VT_UI4, 0xFFFFFFFF, 0, 0, 0, 0, 0xFFFFFFFFu, 0},
                      TypeRow{VT_BOOL, 1, 0, 1, 0, 0, 0, 0},
                      TypeRow{VT_R4, 0x40200000, 0, 0, 0, 0, 0, 0},
                      TypeRow{VT_EMPTY, 0, 0, 0, 0, 0, 0, 0}));

TEST(Variant, ToStringIsNeverNull) {
    CVariant number(5);
    ASSERT_NE(number.ToString(0), nullptr);
    EXPECT_STREQ(number.ToString(0), L"");
    CVariant text(SysAllocString(L"RTL_ALT"));
    EXPECT_EQ(text.IsString(0), 1);
    EXPECT_STREQ(text.ToString(0), L"RTL_ALT");
}

TEST(Variant, ArrayAcceptsIndicesFromItsLowerBound) {
    CVariant array(1, 3);
    EXPECT_EQ(array.IsArray(0), 0);  // index 0 selects no record
    EXPECT_EQ(array.ElementAt(0), nullptr);
    EXPECT_EQ(array.ElementAt(4), nullptr);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_NE(array.ElementAt(i), nullptr) << i;
        EXPECT_EQ(array.ElementAt(i)->vt, VT_EMPTY);
    }
    array.Set(10, 1);
    array.Set(true, 2);
    array.Set(L"third", 3);
    array.Set(99, 4);  // out of range: nothing happens
    EXPECT_EQ(array.ToInt(1), 10);
    EXPECT_EQ(array.ToBool(2), 1);
    EXPECT_STREQ(array.ToString(3), L"third");
    EXPECT_EQ(array.ToInt(4), 0);
    EXPECT_EQ(array.ElementAt(1) + 1, array.ElementAt(2));

    const SAFEARRAY* descriptor = (&array)->parray;
    EXPECT_EQ((&array)->vt, VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(descriptor->cDims, 1);
    EXPECT_EQ(descriptor->fFeatures, 0x892);
    EXPECT_EQ(descriptor->cbElements, 16u);
    EXPECT_EQ(descriptor->cElements, 3u);
    EXPECT_EQ(descriptor->lLbound, 1);
}

TEST(Variant, ReferenceActsOnTheReferencedRecord) {
    CVariant target(4);
    CVariant ref(&target);
    EXPECT_EQ((&ref)->vt, VT_VARIANT);
    EXPECT_EQ(ref.ToInt(123), 4);
    ref.Set(L"changed", 0);
    EXPECT_STREQ(target.ToString(0), L"changed");
    EXPECT_EQ(ref.IsString(0), 1);
    EXPECT_EQ(ref.ElementAt(0), &target);

    // The Is… queries follow a reference found there once more.
    CVariant array(0, 2);
    CVariant refToArray(&array);
    CVariant refToRef(&refToArray);
    EXPECT_EQ(refToRef.IsArray(0), VT_ARRAY);
}

TEST(Variant, SettersReplaceAndReleaseWhatTheRecordHeld) {
    CVariant value(SysAllocString(L"first"));
    value.Set(L"second", 0);
    value.Set(L"third", 0);
    EXPECT_STREQ(value.ToString(0), L"third");
    value.Set(3, 0);
    EXPECT_EQ(value.ToInt(0), 3);
    EXPECT_EQ(value.IsString(0), 0);
    // Setting a value's own string from itself must read the text before releasing it.
    value.Set(L"self", 0);
    value.Set(value.ToString(0), 0);
    EXPECT_STREQ(value.ToString(0), L"self");
}

TEST(Variant, CopiesNeverShareAStringOrArray) {
    CVariant original(SysAllocString(L"owned"));
    CVariant copy(original);
    EXPECT_NE((&copy)->bstrVal, (&original)->bstrVal);
    original.Set(L"changed", 0);
    EXPECT_STREQ(copy.ToString(0), L"owned");

    CVariant array(5, 2);
    array.Set(L"element", 5);
    CVariant arrayCopy;
    arrayCopy = array;
    arrayCopy = arrayCopy;  // self-assignment keeps the value
    EXPECT_NE((&arrayCopy)->parray, (&array)->parray);
    array.Set(1, 5);
    EXPECT_STREQ(arrayCopy.ToString(5), L"element");
    EXPECT_EQ(arrayCopy.ToInt(5), 0);

    CVariant moved(std::move(arrayCopy));
    EXPECT_STREQ(moved.ToString(5), L"element");
    EXPECT_EQ((&arrayCopy)->vt, VT_EMPTY);
    // Under AddressSanitizer every value above is destroyed once with nothing freed twice.
}

struct CountedObject final : IDispatch {
    int references = 1;
    unsigned long AddRef() override { return ++references; }
    unsigned long Release() override { return --references; }
};

TEST(Variant, AutomationObjectReferenceIsTakenOverAndCopiesAddTheirOwn) {
    CountedObject object;
    {
        CVariant value(static_cast<IDispatch*>(&object));
        EXPECT_EQ(object.references, 1);
        CVariant copy(value);
        EXPECT_EQ(object.references, 2);
    }
    EXPECT_EQ(object.references, 0);
}

}  // namespace
