#pragma once
// The quote history screen's end of a download session.

// Ends the history session: when a download was under way and no request
// is running, offers to hang up the dial-up line; then the busy flag is
// cleared.
void TerminerRecherche();
