/*
 * A sample record: a named item with a matrix text that defaults to "None". It can be copied and
 * cloned, and two samples are the same entry when name and matrix match.
 */
#pragma once

#include "project/CNamedItem.h"

#include <memory>
#include <string>

namespace vintrel {

class CSample : public CNamedItem {
public:
    CSample() = default;
    CSample(std::string name, std::string matrix)
        : CNamedItem(std::move(name)), matrix_(std::move(matrix)) {}
    CSample(const CSample&) = default;
    CSample& operator=(const CSample&) = default;

    const std::string& GetMatrix() const { return matrix_; }
    void SetMatrix(const std::string& matrix) { matrix_ = matrix; }

    // Clone builds an independent heap copy through the copy constructor.
    std::unique_ptr<CSample> Clone() const { return std::make_unique<CSample>(*this); }

    // Name and matrix equal byte for byte, letter case included.
    static bool IsSameEntry(const CSample& a, const CSample& b) {
        return a.GetName() == b.GetName() && a.matrix_ == b.matrix_;
    }

private:
    std::string matrix_ = "None";
};

}  // namespace vintrel
