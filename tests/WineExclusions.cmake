# Test cases of the wizard's layers that cannot run under Wine, per test program, each with the
# reason. They run in the Linux suite.
