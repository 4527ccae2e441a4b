// The portfolio library: investment records, valuation and screens.
