// Table, JSON and CSV of a line-balancing proposal, and the line figures
// that the station balance prints for today's assignment.
#pragma once

#include <ostream>
#include <string>

#include "analysis/BalanceProposal.h"

namespace pprsolve {

class JsonWriter;

// "line: 5 stations, cycle time 58 (bottleneck "Frame"), efficiency 91.2%,
// balance delay 8.8%, smoothness index 7.3", with `unit` after the times.
void WriteLineFiguresLine(std::ostream& out, const char* label, const LineFigures& figures,
                          const std::string& unit);
// The figures as the members of an open JSON object.
void WriteLineFiguresJson(JsonWriter& json, const LineFigures& figures);

// The proposal for people: a heading with the search's outcome, a line per
// station with its load, operations and moves, then the line figures.
void WriteProposalTable(std::ostream& out, const ProposalReport& proposal);
// The `proposal` member's value: an object.
void WriteProposalJson(JsonWriter& json, const ProposalReport& proposal);
// A whole JSON document for a benchmark instance: its file and the proposal.
void WriteInstanceProposalJson(std::ostream& out, const ProposalReport& proposal);
// One line per operation of the proposal, in line order.
void WriteProposalCsv(std::ostream& out, const ProposalReport& proposal);

}  // namespace pprsolve
