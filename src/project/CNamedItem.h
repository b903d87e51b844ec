#pragma once
// The records of a project: a named item, a sample (name, matrix) and an analysis (name,
// preservative, containers). Plain values; the pages and dialogs that make them enforce the
// text limits, and records read from files keep whatever the file holds.

#include <string>

namespace vintrel {

class CNamedItem {
public:
    CNamedItem() = default;
    explicit CNamedItem(std::string name) : name_(std::move(name)) {}
    virtual ~CNamedItem() = default;

    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // Blank labels are made of records without a name, whatever their other fields hold.
    virtual bool HasName() const { return !name_.empty(); }

protected:
    CNamedItem(const CNamedItem&) = default;
    CNamedItem& operator=(const CNamedItem&) = default;

private:
    std::string name_;
};

}  // namespace vintrel
