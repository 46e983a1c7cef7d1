#pragma once
// The controller's parameter table: ArduCopter names, types and factory values, plus the
// firmware's own SHAPE, KAVOVERSION, FWVERSION, RC_TYPE, INS_CAL_TYPE and COMPASS_CAL_TYPE.
// Not thread-safe; the controller guards it with its lock.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// MAV_PARAM_TYPE values a parameter can have.
enum class SimParamType : std::uint8_t {
    Uint8 = 1,
    Int8 = 2,
    Uint16 = 3,
    Int16 = 4,
    Uint32 = 5,
    Int32 = 6,
    Real32 = 9,
};

struct SimParameter {
    std::string name;  ///< at most 16 characters
    SimParamType type;
    float value;         ///< always representable in type
    float factoryValue;  ///< what the table starts with
};

class SimParameters {
public:
    /// Most a table may hold: param_count and param_index are 16-bit, 65535 meaning "no index".
    static constexpr std::size_t kMaxCount = 65535;

    /// The full table at factory values, in index order, followed by extraParameters more
    /// (capped to kMaxCount in all) of the kinds a full-size controller carries: servo outputs
    /// (integers) and PID controllers (floats), numbered SERVO1_MIN, PID1_P and so on.
    explicit SimParameters(std::size_t extraParameters = 0);

    std::size_t Count() const { return m_table.size(); }
    /// The parameter at index, or null.
    const SimParameter* At(std::size_t index) const;
    /// Exact, case-sensitive lookup.
    std::optional<std::size_t> IndexOf(std::string_view name) const;
    const SimParameter* Find(std::string_view name) const;
    /// The value, or fallback when the name is unknown.
    float Value(std::string_view name, float fallback = 0) const;
    /// True while the parameter still holds its factory value.
    bool AtFactoryValue(std::string_view name) const;

    /// Stores value converted to the parameter's type (ArduPilot's rule: integers are clamped to
    /// their range and truncated after a 0.01 nudge away from zero, so 1499.999 stores 1500).
    /// Returns false, storing nothing, for an unknown name or a NaN or infinite value.
    bool Set(std::string_view name, float value);

    /// Every parameter back to its factory value.
    void ResetToFactory();

    /// The value a parameter of this type stores for a received float; NaN and infinities
    /// must be rejected by the caller.
    static float ConvertToType(float value, SimParamType type);

private:
    std::vector<SimParameter> m_table;
    std::map<std::string, std::size_t, std::less<>> m_index;  ///< name -> index: a full-size
                                                              ///< table is looked up often
};
