#pragma once

#include "TPersistentObject.h"

#include <tinyxml.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A persistent object with one declared string, "title", whose maps the tests can inspect.
class TTestObject : public TPersistentObject {
public:
    explicit TTestObject(std::string name = "Outer") : Name(std::move(name))
    {
        DeclarePersistentString("Title", &Title);
    }

    std::string GetPersistentName() const override { return Name; }

    using TPersistentObject::Children;
    using TPersistentObject::Floats;
    using TPersistentObject::Integers;
    using TPersistentObject::OwnedIntegers;
    using TPersistentObject::OwnedStrings;
    using TPersistentObject::Parent;
    using TPersistentObject::Strings;

    std::string Title;

private:
    std::string Name;
};

// Accepts child elements named Inner, filled from their elements, and owns them.
class TTreeObject : public TTestObject {
public:
    using TTestObject::TTestObject;

    TPersistentObject* CreatePersistentChild(const TiXmlElement& Element) override
    {
        if (Element.ValueStr() != "Inner")
            return nullptr;
        OwnedChildren.push_back(std::make_unique<TTreeObject>("Inner"));
        OwnedChildren.back()->LoadFromXMLElement(Element);
        return OwnedChildren.back().get();
    }

    std::vector<std::unique_ptr<TTreeObject>> OwnedChildren;
};

// A hook that raises, as a derived class's own code might.
class TThrowingObject : public TTestObject {
public:
    void AfterLoadFromXMLElement(const TiXmlElement&) override { throw std::runtime_error("hook failed"); }
};
