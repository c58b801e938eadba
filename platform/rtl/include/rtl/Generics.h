#pragma once
// Generic lists and dictionaries that reflection can recognise by their
// class names, as the class library's generic containers are recognised:
//
//   TGenericList<String>                   "TList<String>"   (also Integer, Double)
//   TGenericObjectList<TFont>              "TObjectList<TFont>"
//   TGenericObjectDictionary<TFont>        "TObjectDictionary<String,TFont>"
//
// Code that knows only the class name reaches the items through the three
// base classes. The object containers own their objects, take only objects
// of their item class (EInvalidCast "Invalid class typecast" otherwise) and
// name that class through IItemClassProvider. A dictionary keeps its entries
// in the order they were added; a key added twice raises EListError
// "Duplicates not allowed".

#include "rtl/ClassBuilder.h"
#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"

#include <memory>
#include <utility>
#include <vector>

// Implemented by a container that knows the class of the objects it holds.
class IItemClassProvider {
public:
    static constexpr std::u16string_view IID = u"{FAB1D21E-D798-4CE0-B17B-9D75E4456AB4}";
    virtual const TClassInfo& GetListItemClass() const = 0;

protected:
    ~IItemClassProvider() = default;
};

namespace detail {

// A class record named AName, built for TSelf below TParent.
template <class TSelf, class TParent>
TClassInfo NamedClassInfo(String AName) {
    TClassInfo Info = TClassBuilder<TSelf, TParent>().Build();
    Info.Name = std::move(AName);
    return Info;
}

inline String GenericValueName(String*) { return u"String"; }
inline String GenericValueName(Integer*) { return u"Integer"; }
inline String GenericValueName(Double*) { return u"Double"; }

template <class T>
void FreeAll(std::vector<T*>& AItems) {
    std::vector<T*> Items;
    Items.swap(AItems);
    for (T* Item : Items)
        Free(Item);
}

} // namespace detail

// ---- Lists of values ------------------------------------------------------------

class TGenericListBase : public TObject {
public:
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo Info = TClassBuilder<TGenericListBase, TObject>().Build();
        return Info;
    }
    const TClassInfo& ClassType() const override { return StaticClassInfo(); }

    virtual Integer Count() const = 0;
    virtual void Clear() = 0;
};

template <class T>
class TGenericList : public TGenericListBase {
public:
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo Info = detail::NamedClassInfo<TGenericList, TGenericListBase>(
            u"TList<" + detail::GenericValueName(static_cast<T*>(nullptr)) + u">");
        return Info;
    }
    const TClassInfo& ClassType() const override { return StaticClassInfo(); }

    Integer Count() const override { return Integer(FItems.size()); }
    void Clear() override { FItems.clear(); }
    Integer Add(const T& AItem) {
        FItems.push_back(AItem);
        return Count() - 1;
    }
    const T& Items(Integer AIndex) const { return FItems.at(std::size_t(AIndex)); }
    bool operator==(const TGenericList& AOther) const { return FItems == AOther.FItems; }

private:
    std::vector<T> FItems;
};

// ---- Lists of objects ------------------------------------------------------------

class TGenericObjectListBase : public TObject, public IItemClassProvider {
public:
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo Info = TClassBuilder<TGenericObjectListBase, TObject>().Build();
        return Info;
    }
    const TClassInfo& ClassType() const override { return StaticClassInfo(); }

    virtual Integer Count() const = 0;
    virtual TObject* Object(Integer AIndex) const = 0;
    // Takes the object over; it must be of the item class.
    virtual Integer AddObject(TObject* AObject) = 0;
    virtual void Clear() = 0;
};

template <class T>
class TGenericObjectList : public TGenericObjectListBase {
public:
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo Info = detail::NamedClassInfo<TGenericObjectList, TGenericObjectListBase>(
            u"TObjectList<" + T::StaticClassInfo().Name + u">");
        return Info;
    }
    const TClassInfo& ClassType() const override { return StaticClassInfo(); }

    TGenericObjectList() = default;
    TGenericObjectList(const TGenericObjectList&) = delete;
    TGenericObjectList& operator=(const TGenericObjectList&) = delete;
    ~TGenericObjectList() override { detail::FreeAll(FItems); }

    const TClassInfo& GetListItemClass() const override { return T::StaticClassInfo(); }
    Integer Count() const override { return Integer(FItems.size()); }
    TObject* Object(Integer AIndex) const override { return Items(AIndex); }
    Integer AddObject(TObject* AObject) override {
        auto* Item = dynamic_cast<T*>(AObject);
        if (!Item) throw EInvalidCast(u"Invalid class typecast");
        return Add(Item);
    }
    void Clear() override { detail::FreeAll(FItems); }
    Integer Add(T* AItem) {
        FItems.push_back(AItem);
        return Count() - 1;
    }
    T* Items(Integer AIndex) const { return FItems.at(std::size_t(AIndex)); }

private:
    std::vector<T*> FItems;
};

// ---- Dictionaries of objects by string keys ------------------------------------

class TGenericDictionaryBase : public TObject, public IItemClassProvider {
public:
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo Info = TClassBuilder<TGenericDictionaryBase, TObject>().Build();
        return Info;
    }
    const TClassInfo& ClassType() const override { return StaticClassInfo(); }

    virtual Integer Count() const = 0;
    virtual const String& Key(Integer AIndex) const = 0;
    virtual TObject* Object(Integer AIndex) const = 0;
    // Takes the object over; it must be of the item class.
    virtual void AddObject(const String& AKey, TObject* AObject) = 0;
    virtual void Clear() = 0;
};

template <class T>
class TGenericObjectDictionary : public TGenericDictionaryBase {
public:
    static const TClassInfo& StaticClassInfo() {
        static const TClassInfo Info = detail::NamedClassInfo<TGenericObjectDictionary, TGenericDictionaryBase>(
            u"TObjectDictionary<String," + T::StaticClassInfo().Name + u">");
        return Info;
    }
    const TClassInfo& ClassType() const override { return StaticClassInfo(); }

    TGenericObjectDictionary() = default;
    TGenericObjectDictionary(const TGenericObjectDictionary&) = delete;
    TGenericObjectDictionary& operator=(const TGenericObjectDictionary&) = delete;
    ~TGenericObjectDictionary() override { Clear(); }

    const TClassInfo& GetListItemClass() const override { return T::StaticClassInfo(); }
    Integer Count() const override { return Integer(FKeys.size()); }
    const String& Key(Integer AIndex) const override { return FKeys.at(std::size_t(AIndex)); }
    TObject* Object(Integer AIndex) const override { return FValues.at(std::size_t(AIndex)); }
    void AddObject(const String& AKey, TObject* AObject) override {
        auto* Value = dynamic_cast<T*>(AObject);
        if (!Value) throw EInvalidCast(u"Invalid class typecast");
        Add(AKey, Value);
    }
    void Clear() override {
        FKeys.clear();
        detail::FreeAll(FValues);
    }
    void Add(const String& AKey, T* AValue) {
        for (const String& Key : FKeys)
            if (Key == AKey) throw EListError(u"Duplicates not allowed");
        FKeys.push_back(AKey);
        FValues.push_back(AValue);
    }
    // The value of a key; null when there is none.
    T* Find(const String& AKey) const {
        for (std::size_t I = 0; I < FKeys.size(); ++I)
            if (FKeys[I] == AKey) return FValues[I];
        return nullptr;
    }

private:
    std::vector<String> FKeys;
    std::vector<T*> FValues;
};
