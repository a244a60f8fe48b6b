// The plant model with a proposal carried out: the model file's text with
// each task moved under its proposed station, every link kept.
#pragma once

#include <string>

#include "analysis/BalanceProposal.h"

namespace pprsolve {

// Rewrites the model text `modelText` for `proposal`:
//  - each operation the proposal moves goes, with everything below it,
//    from its station's children to the end of its new station's, and each
//    station's tasks are put in the proposal's order;
//  - a station the proposal adds is a new system ("Station k") after the
//    last station, below the same parent, with the proposal's cycle time,
//    a material flow from the station before it and, when the line links
//    its stations, a link from it like the one the last station has;
//  - a station whose cycle time is below the proposal's gets the
//    proposal's (a shorter-cycle proposal changes no station's cycle);
//  - everything else (links, flows, configurations, comments) stays.
// Returns "" and sets `written` to the new text, or returns why it cannot.
std::string WriteProposedModel(const std::string& modelText, const ProposalReport& proposal,
                               std::string& written);

}  // namespace pprsolve
