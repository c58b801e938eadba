// Resolving the references between the elements of a loaded SVG document:
// style rules (with the clip paths and paint servers they name), paint
// servers named by url(#id), and gradients linked by href.

#include "kel/KelGraphicsSVGEngine.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

TKelGraphicsSVGElement* ElementAt(const TObjectList& AList, Integer AIndex) {
    return static_cast<TKelGraphicsSVGElement*>(AList.Items(AIndex));
}

TKelGraphicsSVGElement* LastChild(TKelGraphicsSVGElement* AElement) {
    if (!AElement->HasElements() || AElement->Elements()->Count() == 0) return nullptr;
    return AElement->Elements()->Items(AElement->Elements()->Count() - 1);
}

bool IsGradient(const TKelGraphicsSVGElement* AElement) {
    return AElement->Type() == etLinearGradient || AElement->Type() == etRadialGradient;
}

// The definitions (style rules and the elements of "defs") indexed for
// resolving: the first rule of each class, the first definition naming each
// id (by url(#id) or clip-path), and every definition of each id in order.
struct TDefinitionIndex {
    std::unordered_map<String, Integer> FirstOfClass, FirstNaming;
    std::unordered_map<String, std::vector<TKelGraphicsSVGElement*>> WithID;
    std::unordered_map<const TKelGraphicsSVGElement*, Integer> Position;

    explicit TDefinitionIndex(const TKelGraphicsSVGElementList& ADefs) {
        for (Integer D = 0; D < ADefs.Count(); ++D) {
            TKelGraphicsSVGElement* R = ADefs.Items(D);
            if (!R->ClassRefID().empty()) FirstOfClass.emplace(R->ClassRefID(), D);
            for (const String* Named : {&R->URLRefID(), &R->StrokeURLRefID(), &R->ClipPathRefID()})
                if (!Named->empty()) FirstNaming.emplace(*Named, D);
            if (!R->ID().empty()) WithID[R->ID()].push_back(R);
            Position.emplace(R, D);
        }
    }

    static Integer Find(const std::unordered_map<String, Integer>& AMap, const String& AKey) {
        if (AKey.empty()) return -1;
        const auto It = AMap.find(AKey);
        return It == AMap.end() ? -1 : It->second;
    }

    Integer Order(const TKelGraphicsSVGElement* AElement) const { return Position.at(AElement); }

    const std::vector<TKelGraphicsSVGElement*>& Definitions(const String& AID) const {
        static const std::vector<TKelGraphicsSVGElement*> None;
        const auto It = AID.empty() ? WithID.end() : WithID.find(AID);
        return It == WithID.end() ? None : It->second;
    }
};

// E takes what the style rule R of its class names: a clip path, a paint
// server, or the rule itself.
void ApplyRule(TKelGraphicsSVGElement* E, const TKelGraphicsSVGElement* R, const TDefinitionIndex& ADefs) {
    if (!R->ClipPathRefID().empty()) {
        for (TKelGraphicsSVGElement* K : ADefs.Definitions(R->ClipPathRefID())) {
            TKelGraphicsSVGElement* Shape = LastChild(K);
            if (Shape == nullptr) continue;
            E->SetClipPathRef(Shape);
            E->SetClassRef(Shape->ClassRef());
        }
    } else if (!R->URLRefID().empty() || !R->StrokeURLRefID().empty()) {
        // The definitions of either id, in document order.
        std::vector<TKelGraphicsSVGElement*> Named = ADefs.Definitions(R->URLRefID());
        if (R->StrokeURLRefID() != R->URLRefID()) {
            const std::vector<TKelGraphicsSVGElement*>& Stroke = ADefs.Definitions(R->StrokeURLRefID());
            std::vector<TKelGraphicsSVGElement*> Merged;
            std::merge(Named.begin(), Named.end(), Stroke.begin(), Stroke.end(), std::back_inserter(Merged),
                       [&](TKelGraphicsSVGElement* A, TKelGraphicsSVGElement* B) {
                           return ADefs.Order(A) < ADefs.Order(B);
                       });
            Named = std::move(Merged);
        }
        for (TKelGraphicsSVGElement* K : Named) {
            if (IsGradient(K)) {
                if (K->ID() == R->URLRefID()) E->SetPaintServer(K);
                if (K->ID() == R->StrokeURLRefID()) E->SetStrokePaintServer(K);
            } else if (TKelGraphicsSVGElement* Child = LastChild(K)) {
                E->SetClassRef(Child->ClassRef());
            }
        }
    } else {
        E->SetClassRef(const_cast<TKelGraphicsSVGElement*>(R));
    }
}

void ResolveClassRefsIn(const TObjectList& AList, const TKelGraphicsSVGElementList& ADefs,
                        const TDefinitionIndex& AIndex) {
    for (Integer L = 0; L < AList.Count(); ++L) {
        TKelGraphicsSVGElement* E = ElementAt(AList, L);
        // The first definition that is a rule of E's class, or that names E
        // (a clip path or paint server in "defs", whose children then take
        // their own classes' rules).
        const Integer OfClass = TDefinitionIndex::Find(AIndex.FirstOfClass, E->ClassRefID());
        const Integer Naming = TDefinitionIndex::Find(AIndex.FirstNaming, E->ID());
        if (OfClass >= 0 && (Naming < 0 || OfClass <= Naming))
            ApplyRule(E, ADefs.Items(OfClass), AIndex);
        else if (Naming >= 0 && E->HasElements())
            ResolveClassRefsIn(*E->Elements(), ADefs, AIndex);
    }
}

} // namespace

void TKelGraphicsSVGImport::ResolveClassRefs(const TObjectList& AList,
                                             const TKelGraphicsSVGElementList& ADefs) {
    if (ADefs.Count() == 0) return;
    ResolveClassRefsIn(AList, ADefs, TDefinitionIndex(ADefs));
}

void TKelGraphicsSVGImport::ResolvePatternRefs(const TKelGraphicsSVGElementList& AList) const {
    const TServerIndex Servers = IndexServers(FElementPatternList);
    ResolvePatternRefs(AList, Servers);
}

void TKelGraphicsSVGImport::ResolvePatternRefs(const TKelGraphicsSVGElementList& AList,
                                               const TServerIndex& AServers) {
    for (Integer L = 0; L < AList.Count(); ++L) {
        TKelGraphicsSVGElement* E = AList.Items(L);
        if (TKelGraphicsSVGElement* Server = FindServer(AServers, E->URLRefID())) E->SetPaintServer(Server);
        if (TKelGraphicsSVGElement* Server = FindServer(AServers, E->StrokeURLRefID()))
            E->SetStrokePaintServer(Server);
        if (E->HasElements()) ResolvePatternRefs(*E->Elements(), AServers);
    }
}

void TKelGraphicsSVGImport::ResolveHRefs() {
    const TServerIndex Servers = IndexServers(FElementPatternList);
    for (Integer G = 0; G < FElementPatternList.Count(); ++G) {
        TKelGraphicsSVGElement* E = FElementPatternList.Items(G);
        if (TKelGraphicsSVGElement* Server = FindServer(Servers, E->HRefID())) E->SetGradientLink(Server);
    }
}

TKelGraphicsSVGImport::TServerIndex
TKelGraphicsSVGImport::IndexServers(const TKelGraphicsSVGElementClassList& AServers) {
    // Of servers sharing an id, the last one is named.
    TServerIndex Index;
    for (Integer P = 0; P < AServers.Count(); ++P) {
        TKelGraphicsSVGElement* Server = AServers.Items(P);
        if (!Server->ID().empty()) Index[Server->ID()] = Server;
    }
    return Index;
}

TKelGraphicsSVGElement* TKelGraphicsSVGImport::FindServer(const TServerIndex& AServers, const String& AID) {
    if (AID.empty()) return nullptr;
    const auto It = AServers.find(AID);
    return It == AServers.end() ? nullptr : It->second;
}
