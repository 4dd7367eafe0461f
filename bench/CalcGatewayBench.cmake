# The stand-in server's engine makes the chart answer of realistic size that the gateway decodes.
target_link_libraries(bench_CalcGatewayBench PRIVATE nv_devserver_engine)
