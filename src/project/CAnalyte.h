#pragma once

#include "project/CNamedItem.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vintrel {

// The most containers one analysis may have: each container's label carries its own
// eight-digit sequence number, so a larger count could never be numbered.
inline constexpr int32_t kMaxContainers = 99999999;

class CAnalyte : public CNamedItem {
public:
    CAnalyte() = default;
    CAnalyte(std::string name, std::string preservative, int32_t containers)
        : CNamedItem(std::move(name)),
          preservative_(std::move(preservative)),
          containers_(containers) {}
    CAnalyte(const CAnalyte&) = default;
    CAnalyte& operator=(const CAnalyte&) = default;

    const std::string& GetPreservative() const { return preservative_; }
    void SetPreservative(const std::string& preservative) { preservative_ = preservative; }
    int32_t GetContainers() const { return containers_; }
    void SetContainers(int32_t containers) { containers_ = containers; }

    std::unique_ptr<CAnalyte> Clone() const { return std::make_unique<CAnalyte>(*this); }

    // Name and preservative equal byte for byte; the container count is not compared.
    static bool IsSameEntry(const CAnalyte& a, const CAnalyte& b) {
        return a.GetName() == b.GetName() && a.preservative_ == b.preservative_;
    }

private:
    std::string preservative_ = "None";
    // Every creator sets the count before it is read; 0 keeps an unset count harmless.
    int32_t containers_ = 0;
};

}  // namespace vintrel
