// The quotes library: symbol list, quote sources and quote screens.
